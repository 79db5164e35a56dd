// Fetching texts by number and composing error messages from their recipes.
#include "engine/ui/messages.h"

#include <algorithm>

#include "engine/context.h"

namespace htx {
namespace {

// What the punctuation codes of a recipe append.
std::string_view punctuation(uint8_t code) {
  switch (code) {
    case 246: return "!  ";
    case 247: return " ";
    case 248: return ", ";
    case 249: return "; ";
    case 250: return "... ";
    case 251: return "?  ";
    case 252: return ": ";
    case 253: return ".  ";
    default: return "";
  }
}

// Appends what fits of `part`; the composed text never grows past the
// composition buffer, so an overlong name or argument is cut where it ends.
void append_cut(std::string& text, std::string_view part) {
  const size_t room = kComposeBytes - 1 - text.size();
  text.append(part.substr(0, std::min(room, part.size())));
}

}  // namespace

const Catalogue& empty_catalogue() {
  static const Catalogue none{{}, 0, {}, {}, 0, 0, 0, {}};
  return none;
}

std::string_view catalogue_text(const Catalogue& catalogue, int number) {
  if (number < 0) return {};
  if (number < catalogue.fixed_first) {
    if (static_cast<size_t>(number) < catalogue.fragments.size()) return catalogue.fragments[number];
    return {};
  }
  const size_t fixed = static_cast<size_t>(number - catalogue.fixed_first);
  if (fixed < catalogue.fixed.size()) return catalogue.fixed[fixed];
  return {};
}

std::string_view msg_text(const Context& ctx, int number) {
  const MessageState& messages = ctx.messages;
  if (number >= kInstalledTextFirst) {
    const size_t slot = static_cast<size_t>(number - kInstalledTextFirst);
    return slot < messages.installed.size() ? std::string_view(messages.installed[slot])
                                            : std::string_view{};
  }
  return catalogue_text(*messages.catalogue, number);
}

int msg_install(Context& ctx, std::string_view text) {
  ctx.messages.installed.emplace_back(text);
  return kInstalledTextFirst + static_cast<int>(ctx.messages.installed.size()) - 1;
}

std::vector<std::string> wrap_message(std::string_view text) {
  constexpr size_t width = kMessageWidth;
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < text.size()) {
    if (text.size() - p <= width) {
      lines.emplace_back(text.substr(p));
      break;
    }
    // A blank after the line's first character ends the line before it.
    size_t q = p + width - 1;
    while (q > p && text[q] != ' ') --q;
    if (q > p) {
      size_t end = q;
      if (end - 1 > p && text[end - 1] == ' ') --end;  // ".  " leaves two blanks
      lines.emplace_back(text.substr(p, end - p));
      p = q + 1;
      continue;
    }
    // Long path names break after a directory separator, which stays.
    q = p + width - 1;
    while (q > p && text[q] != '\\') --q;
    if (q > p) {
      lines.emplace_back(text.substr(p, q + 1 - p));
      p = q + 1;
      continue;
    }
    lines.emplace_back(text.substr(p, width - 1));
    p += width - 1;
  }
  return lines;
}

ComposedMessage compose_message(const Catalogue& catalogue, int message, std::string_view arg,
                                std::string_view file_name, std::string_view error_text) {
  ComposedMessage result;
  std::string& text = result.text;
  if (message >= 0 && static_cast<size_t>(message) < catalogue.recipes.size()) {
    for (uint8_t code : catalogue.recipes[message].codes) {
      if (code == kCodeEnd) break;
      if (code <= kCodeLastFragment) append_cut(text, catalogue_text(catalogue, code));
      else if (code == kCodeErrorText) append_cut(text, error_text);
      else if (code == kCodeFileName) append_cut(text, file_name);
      else if (code == kCodeArgument) append_cut(text, arg);
      else append_cut(text, punctuation(code));
    }
  }
  // A name or text may carry a terminator from a fixed-size buffer.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  result.lines = wrap_message(text);
  size_t longest = 0;
  for (const std::string& line : result.lines) longest = std::max(longest, line.size());
  result.left_column = (79 - static_cast<int>(longest)) / 2;
  return result;
}

int msg_compose(Context& ctx, int message, std::string_view arg, int& left_column) {
  ctx.messages.composed =
      compose_message(*ctx.messages.catalogue, message, arg, ctx.current_file_name, ctx.error_text);
  left_column = ctx.messages.composed.left_column;
  return static_cast<int>(ctx.messages.composed.lines.size());
}

MessageBoxLayout message_box_layout(int lines, std::string_view button_text) {
  MessageBoxLayout layout;
  layout.bottom = lines <= 1 ? 12 : lines + 11;
  layout.button_row = layout.bottom - 1;
  const int length = static_cast<int>(button_text.size());
  layout.button_col = length > 4 ? 65 - length : 61;
  return layout;
}

}  // namespace htx
