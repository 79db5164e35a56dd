// The statements of a source that only a project uses (bar scripts, the
// extension of its working files, raw project-file lines, ...).
#pragma once

#include <string>
#include <vector>

#include "tools/builder/document_plan.h"

namespace htx::build {

// One statement, already split into words (a quoted word keeps its leading
// quote mark). `known` is false for a statement that is not a project one;
// false with a reason in `error` for a project statement written wrongly.
bool project_statement(const std::vector<std::string>& words, ProjectPlan& project, bool& known,
                       std::string& error);

}  // namespace htx::build
