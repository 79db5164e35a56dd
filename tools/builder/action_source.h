// Action records written as readable statements (tools/README.md,
// "Action records"): one statement a record, its keyword in upper case, as
// an author would write the script; the builder works out the layout and
// the lengths.
#pragma once

#include <string>
#include <vector>

#include "tools/builder/document_plan.h"

namespace htx::build {

// True when `word` starts an action statement (an upper-case keyword or
// a ":" label).
bool is_action_statement(const std::string& word);

// Appends the record of one statement. `words` come from the source
// parser: a quoted word begins with '"'. False with a reason.
bool encode_action_statement(const std::vector<std::string>& words, Bytes& out, std::string& error);

}  // namespace htx::build
