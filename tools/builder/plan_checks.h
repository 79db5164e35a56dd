// What a document plan may hold that builds but trips a reader up: a link
// to a card the document does not have, a start card that is not there, no
// cards at all, a line wider than the card window (the reader cuts it).
// The card references of cards and the help card are checked as links
// are. These are warnings: the document is still written.
#pragma once

#include <string>
#include <vector>

#include "tools/builder/document_plan.h"

namespace htx::build {

struct PlanWarning {
  int line = 0;      // in the plan's source; 0 when it has none
  std::string text;  // names the card and line itself when there is no source line
};

std::vector<PlanWarning> plan_warnings(const DocumentPlan& plan);

}  // namespace htx::build
