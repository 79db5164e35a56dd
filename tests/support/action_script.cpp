#include "support/action_script.h"

#include <sstream>

#include "support/reading_run.h"

namespace htx::test {

std::string script_document(const std::string& records, const ScriptSetup& setup) {
  std::string source = setup.header + "topic 1\ncard 0\n  title \"Start\"\n" + setup.start_card +
                       "  line \"{action 1 50|Run the list}\"\n";
  for (int card = 1; card <= 4; ++card)
    source += "card " + std::to_string(card) + "\n  title \"Card " + std::to_string(card) + "\"\n  line \"Card " +
              std::to_string(card) + "\"\n";
  source += setup.more;
  source += std::string("action-block\n  list 1 50") + (setup.empty_list ? " empty" : "") + "\n";
  std::istringstream lines(records);
  for (std::string line; std::getline(lines, line);) source += "    " + line + "\n";
  return source;
}

ScriptOutcome run_script(const std::string& records, const std::string& keys, const ScriptSetup& setup) {
  ScriptOutcome out;
  const ReadingResult result = read_document(
      script_document(records, setup), "Enter " + keys,
      [&](Context& ctx) {
        out.topic = ctx.document->current_topic;
        out.card = ctx.document->current_card;
        out.failed_flag = ctx.actions.failed_flag;
        out.last_answer = ctx.actions.last_answer;
        out.ticks = ctx.machine.ticks;
        if (setup.inspect) setup.inspect(ctx);
      },
      setup.prepare);
  out.built = result.built;
  out.error = result.error;
  out.quit = !result.input_ended;  // the reader ended before the script ran out
  out.dump = result.dump;
  const size_t at = result.dump.find("\nbeeps ");
  if (at != std::string::npos) out.beeps = std::stoi(result.dump.substr(at + 7));
  return out;
}

std::string screen_rows(const std::string& dump) {
  size_t end = 0;
  for (int i = 0; i < 25 && end != std::string::npos; ++i) end = dump.find('\n', end + (i ? 1 : 0));
  return dump.substr(0, end);
}

}  // namespace htx::test
