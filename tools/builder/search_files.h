// The search files that go with a document: the word index (NAME.IDX) made
// from the words of its text cards, read by the same card-line reader and
// word rule as the reader's in-memory index, and the card-title file.
#pragma once

#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

// Fills the word index and the title file of `out` when the plan asks for
// them; false with a reason when the words do not fit the index format.
bool build_search_files(const DocumentPlan& plan, BuiltDocument& out, std::string& error);

}  // namespace htx::build
