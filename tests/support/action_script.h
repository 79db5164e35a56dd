// Action lists read through the reading loop: a start card whose one link
// is an action link to list 1-50, cards 1-1 to 1-4 to jump to, and the
// list's records written as readable statements. What the reader did comes
// back as the card it stands on, the interpreter's flags and the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/context.h"

namespace htx::test {

struct ScriptOutcome {
  bool built = false;
  std::string error;
  int topic = -1, card = -1;
  uint16_t failed_flag = 0;
  uint16_t last_answer = 0;
  bool quit = false;  // the loop returned (QUIT) rather than the script running out
  int beeps = -1;
  uint32_t ticks = 0;  // the clock when the run ended
  std::string dump;
};

struct ScriptSetup {
  std::string header;     // document statements before the topic
  std::string start_card; // more statements of the start card
  std::string more;       // more topics, cards or blocks after the list
  bool empty_list = false;  // the list's has-actions byte is 0
  std::function<void(Context&)> prepare;
  std::function<void(Context&)> inspect;
};

// `records`: one statement a line. `keys`: what the user does once the
// list was started with Enter on the action link.
ScriptOutcome run_script(const std::string& records, const std::string& keys = "",
                         const ScriptSetup& setup = {});

// The whole source run_script reads.
std::string script_document(const std::string& records, const ScriptSetup& setup = {});

// The text rows of a dump (its first 25 lines).
std::string screen_rows(const std::string& dump);

}  // namespace htx::test
