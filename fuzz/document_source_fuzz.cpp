// Document sources of any bytes through the builder: parsed (UTF-8 turned
// into code page 437), built and checked for warnings. Nothing may crash,
// and an error always names its line.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/builder/document_writer.h"
#include "tools/builder/plan_checks.h"
#include "tools/builder/source_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  htx::build::DocumentPlan plan;
  std::string error;
  // "program FILE" statements would read files: they are taken from a
  // directory that holds none.
  if (!htx::build::parse_document_source(source, "/nonexistent", plan, error)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  htx::build::BuiltDocument built;
  if (htx::build::build_document(plan, built, error) && built.main.size() < 256) __builtin_trap();
  for (const htx::build::PlanWarning& warning : htx::build::plan_warnings(plan))
    if (warning.text.empty()) __builtin_trap();
  return 0;
}
