// A document built from its readable source into a test's directory, as
// the document builder does it: the source parsed (files it names are
// found in that directory), the document built, and its files written
// there.
#pragma once

#include <string>
#include <string_view>

#include "tools/builder/document_plan.h"

namespace htx::test {

// False with the builder's reason in `error`. The volumes of a
// two-directory document's first directory go to `first_volume_dir`;
// `plan`, when given, receives the plan for a test that looks at it.
bool build_source(std::string_view source, const std::string& dir, std::string& error,
                  const std::string& first_volume_dir = "", build::DocumentPlan* plan = nullptr);

}  // namespace htx::test
