// An author's project written by the builder from a source into a temporary
// directory, and a fresh run (machine, DOS over that directory, context)
// with the simulator's document state, for the project code to work on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/project/project.h"
#include "support/temp_dir_run.h"
#include "tools/builder/document_plan.h"

namespace htx::test {

class ProjectRun : public TempDirRun {
 public:
  ProjectRun();
  ~ProjectRun();

  // Builds the source as a project into the temporary directory (NAME.PRJ
  // and NAME/); false with the builder's reason in `error`.
  bool build(std::string_view source);
  // check_project and read_project_file on NAME.PRJ; false with last_error.
  bool open();
  // A file of the project directory (relative to NAME/), as a Linux path.
  std::string project_file(const std::string& relative) const;

  build::DocumentPlan plan;
  Project project;
  std::string error;
};

}  // namespace htx::test
