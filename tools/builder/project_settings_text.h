// The text of a project file (NAME.PRJ) for a document plan: its settings as
// KEY=VALUE lines ending with CR LF, in code page 437.
#pragma once

#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

// False with a reason for a setting a project file cannot hold (a frame
// line style above 2, a title position out of range, a topic beyond 9999).
bool project_settings_text(const DocumentPlan& plan, std::string& out, std::string& error);

// "12-5": a card as a project file and a bar script name it (card from 1).
std::string card_text(const CardRef& ref);

}  // namespace htx::build
