// The small box that asks for a new note's topic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace htx {

struct Context;

// Edits `suggested` as the topic; nothing for Esc (or when the input
// ended). The screen under the box is restored either way.
std::optional<std::string> ask_note_topic(Context& ctx, std::string_view suggested);

}  // namespace htx
