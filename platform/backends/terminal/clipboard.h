// Copying to the desktop's clipboard from a terminal: OSC 52, which xterm,
// kitty, foot, WezTerm and tmux (with set-clipboard on) take, base64 of the
// UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace htx::term {

std::string base64(std::string_view bytes);

// The sequence that puts `utf8` on the clipboard.
std::string clipboard_sequence(std::string_view utf8);

}  // namespace htx::term
