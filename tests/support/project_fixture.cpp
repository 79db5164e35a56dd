#include "support/project_fixture.h"

#include "engine/document/document_state.h"
#include "engine/project/field_file.h"
#include "engine/project/project_file.h"
#include "engine/project/topic_files.h"
#include "tools/builder/project_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {

ProjectRun::ProjectRun() { create_document_state(*ctx, kSimulatorMode); }

ProjectRun::~ProjectRun() {
  close_field_file(*ctx, project);
  close_topic_file(*ctx, project);
  destroy_document_state(*ctx);
}

bool ProjectRun::build(std::string_view source) {
  build::BuiltProject built;
  return build::parse_document_source(source, temp.path(), plan, error) &&
         build::build_project(plan, built, error) &&
         build::write_project_files(plan, built, temp.path(), error);
}

bool ProjectRun::open() {
  ctx->current_file_name = dos_path(plan.name + ".PRJ");
  return check_project(*ctx) && read_project_file(*ctx, project);
}

std::string ProjectRun::project_file(const std::string& relative) const {
  return temp.file(plan.name + "/" + relative);
}

}  // namespace htx::test
