#include "support/source_document.h"

#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {

bool build_source(std::string_view source, const std::string& dir, std::string& error,
                  const std::string& first_volume_dir, build::DocumentPlan* plan) {
  build::DocumentPlan parsed;
  build::BuiltDocument built;
  if (!build::parse_document_source(source, dir, parsed, error) || !build::build_document(parsed, built, error) ||
      !build::write_document_files(parsed, built, dir, first_volume_dir, error))
    return false;
  if (plan) *plan = std::move(parsed);
  return true;
}

}  // namespace htx::test
