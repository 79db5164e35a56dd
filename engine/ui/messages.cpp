// Fetching texts by number and composing error messages from their recipes.
#include "engine/ui/messages.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/ui/file_names.h"
#include "platform/pc/cp437.h"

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
// True when all of it fitted.
bool append_cut(std::string& text, std::string_view part, size_t limit = kComposeBytes - 1) {
  const size_t room = limit - text.size();
  text.append(part.substr(0, std::min(room, part.size())));
  return part.size() <= room;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The recipe filled in, at most `limit` characters; `name_whole` says
// whether the file name fitted.
std::string fill_recipe(const Catalogue& catalogue, int message, std::string_view arg, std::string_view file_name,
                        std::string_view error_text, bool& name_whole, size_t limit = kComposeBytes - 1) {
  std::string text;
  name_whole = true;
  if (message < 0 || static_cast<size_t>(message) >= catalogue.recipes.size()) return text;
  for (uint8_t code : catalogue.recipes[message].codes) {
    if (code == kCodeEnd) break;
    if (code <= kCodeLastFragment) append_cut(text, catalogue_text(catalogue, code), limit);
    else if (code == kCodeErrorText) append_cut(text, error_text, limit);
    else if (code == kCodeFileName) name_whole = append_cut(text, file_name, limit) && name_whole;
    else if (code == kCodeArgument) append_cut(text, arg, limit);
    else append_cut(text, punctuation(code), limit);
  }
  // A name or text may carry a terminator from a fixed-size buffer.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

ComposedMessage wrapped(std::string text) {
  ComposedMessage result;
  result.text = std::move(text);
  result.lines = wrap_message(result.text);
  size_t longest = 0;
  for (const std::string& line : result.lines) longest = std::max(longest, line.size());
  result.left_column = (79 - static_cast<int>(longest)) / 2;
  return result;
}

// The ways to shorten a name from the left, longest first: "..." and the
// name from each of its separators on, then from each character of its last
// part.
std::vector<std::string> shortened_names(std::string_view name) {
  std::vector<std::string> out;
  for (size_t i = 1; i < name.size(); ++i)
    if (is_separator(name[i])) out.push_back("..." + std::string(name.substr(i)));
  size_t last = name.size();
  while (last > 0 && !is_separator(name[last - 1])) --last;
  for (size_t i = last + 1; i < name.size(); ++i) out.push_back("..." + std::string(name.substr(i)));
  return out;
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
    while (q > p && !is_separator(text[q])) --q;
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
                                std::string_view file_name, std::string_view error_text, size_t max_lines) {
  bool name_whole = true;
  ComposedMessage result = wrapped(fill_recipe(catalogue, message, arg, file_name, error_text, name_whole));
  if (name_whole && result.lines.size() <= max_lines) return result;
  for (const std::string& shorter : shortened_names(file_name)) {
    ComposedMessage attempt = wrapped(fill_recipe(catalogue, message, arg, shorter, error_text, name_whole));
    if (name_whole && attempt.lines.size() <= max_lines) return attempt;
  }
  return result;  // the rest of the message is too long: the name cannot help
}

int msg_compose(Context& ctx, int message, std::string_view arg, int& left_column) {
  return msg_compose(ctx, message, arg, left_column, kAnyLines);
}

int msg_compose(Context& ctx, int message, std::string_view arg, int& left_column, size_t max_lines) {
  const std::string name = pc::utf8_to_cp437(shown_file_name(ctx, ctx.current_file_name));
  ctx.messages.composed =
      compose_message(*ctx.messages.catalogue, message, arg, name, ctx.error_text, max_lines);
  left_column = ctx.messages.composed.left_column;
  return static_cast<int>(ctx.messages.composed.lines.size());
}

std::string console_message(const Context& ctx, int message, std::string_view arg) {
  bool name_whole = true;
  return fill_recipe(*ctx.messages.catalogue, message, pc::cp437_to_utf8(arg),
                     shown_file_name(ctx, ctx.current_file_name), pc::cp437_to_utf8(ctx.error_text), name_whole,
                     std::string::npos - 1);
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
