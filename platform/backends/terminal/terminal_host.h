// The terminal backend: shows the machine's text screen on the terminal the
// program runs in and feeds it the keys and mouse reports typed there.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/terminal/picture_form.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx {

// How the screen's characters reach the terminal: UTF-8, or one ASCII
// look-alike per character for a terminal whose character set is not
// UTF-8. `automatic` follows the locale (LC_ALL, LC_CTYPE, LANG).
enum class Charset { automatic, utf8, ascii };

struct TerminalSettings {
  Charset charset = Charset::automatic;
  // The display was named (--display): a terminal without colours does not
  // turn the machine's display into a monochrome one.
  bool display_named = false;
  // How a graphics screen is shown (--pictures): the best form the
  // terminal has, one named, or only the text over it (off).
  term::PictureSetting pictures = term::PictureSetting::automatic;
};

// Takes the terminal on standard input and output and makes it the
// machine's host and sound (its bell). Null with a one-line reason in
// `error` when they are not a terminal. A terminal whose description has no
// colours makes the machine's display a monochrome one (unless named).
std::unique_ptr<pc::Host> make_terminal_host(pc::Machine& machine, const TerminalSettings& settings,
                                             std::string& error);
inline std::unique_ptr<pc::Host> make_terminal_host(pc::Machine& machine, std::string& error) {
  return make_terminal_host(machine, TerminalSettings{}, error);
}

}  // namespace htx
