// The simulator's command line: [launch token] project-file [card], by
// position, no options.
#pragma once

#include <string>
#include <vector>

namespace htx {

struct SimulatorSession;

// Fills the session's launched_mode, project_name and first_card from the
// program's own arguments (host options taken out, the program name not
// among them). A card argument may use a comma for its minus sign.
void parse_simulator_command_line(const std::vector<std::string>& args, SimulatorSession& session);

}  // namespace htx
