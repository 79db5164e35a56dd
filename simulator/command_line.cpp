#include "simulator/command_line.h"

#include "simulator/launch_token.h"
#include "simulator/session.h"

namespace htx {

void parse_simulator_command_line(const std::vector<std::string>& args, SimulatorSession& session) {
  // The token counts only as the first of two words or more, the program's
  // name being the first of them.
  size_t project_at = 0;
  if (!args.empty() && args[0].size() == 8 && is_launch_token(args[0])) {
    session.launched_mode = true;
    project_at = 1;
  }
  if (args.size() <= project_at) return;
  session.project_name = args[project_at];
  if (args.size() <= project_at + 1) return;
  std::string card = args[project_at + 1];
  if (const size_t comma = card.find(','); comma != std::string::npos) card[comma] = '-';
  session.first_card = parse_card_argument(card);
}

}  // namespace htx
