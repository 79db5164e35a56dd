// An author's project written by the builder from a source into a temporary
// directory, and a fresh run (machine, DOS over that directory, context)
// with the simulator's document state, for the project code to work on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/project/project.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"
#include "tools/builder/document_plan.h"

namespace htx::test {

class ProjectRun {
 public:
  ProjectRun();
  ~ProjectRun();

  // Builds the source as a project into the temporary directory (NAME.PRJ
  // and NAME/); false with the builder's reason in `error`.
  bool build(std::string_view source);
  // check_project and read_project_file on NAME.PRJ; false with last_error.
  bool open();
  // The DOS path of a file in the temporary directory.
  std::string dos_path(const std::string& relative) const;
  // A file of the project directory (relative to NAME/), as a Linux path.
  std::string project_file(const std::string& relative) const;

  TempDir temp;
  pc::Machine machine;
  std::unique_ptr<dos::Dos> dos;
  std::unique_ptr<Context> ctx;
  build::DocumentPlan plan;
  Project project;
  std::string error;
};

}  // namespace htx::test
