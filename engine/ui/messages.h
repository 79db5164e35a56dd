// The message catalogue: every text shown is fetched by number; error
// messages are composed from recipes of fragments, wrapped to fit a box and
// shown in a modal message box that Enter or a mouse click closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/catalogue.h"
#include "engine/ui/input.h"

namespace htx {

struct Context;

// The composition buffer holds 511 characters and its terminator.
constexpr size_t kComposeBytes = 512;
// The widest line a message box shows.
constexpr int kMessageWidth = 54;
// Texts installed by author dialogs are numbered from here.
constexpr int kInstalledTextFirst = 2000;

// A composed message, wrapped into lines.
struct ComposedMessage {
  std::string text;                // the composed text, trailing blanks trimmed
  std::vector<std::string> lines;  // the wrapped lines, none when text is empty
  int left_column = 39;            // where the centred block of lines starts
};

struct MessageState {
  const Catalogue* catalogue = &empty_catalogue();  // the program's, once installed
  std::vector<std::string> installed;  // texts 2000, 2001, ...
  ComposedMessage composed;            // the last msg_compose
  // DOS path -> the Linux path the user typed for it (file_names.h).
  std::map<std::string, std::string, std::less<>> typed_names;
};

// No limit on the lines of a composed message.
constexpr size_t kAnyLines = size_t(-1);

// The text of a message number: fragments, fixed texts, installed texts. A
// number the catalogue does not hold gives an empty text.
std::string_view msg_text(const Context& ctx, int number);
std::string_view catalogue_text(const Catalogue& catalogue, int number);

// Installs a text for an author dialog; returns its number (2000 up).
int msg_install(Context& ctx, std::string_view text);

// Builds composed message `message` with `arg` (empty: none), wraps it into
// ctx.messages.composed and returns the number of lines. The file name is
// current_file_name as the user knows the file (file_names.h); a name too
// long for `max_lines` lines is shortened from the left.
int msg_compose(Context& ctx, int message, std::string_view arg, int& left_column);
int msg_compose(Context& ctx, int message, std::string_view arg, int& left_column, size_t max_lines);

// The same on plain data: the recipe filled in from the catalogue, the file
// name (code 254), the error text (code 245) and the argument (code 255).
// A file name that would make the text pass 511 characters or wrap into
// more than `max_lines` lines is shortened from the left to "..." and its
// last directories, so that the file's own name still shows; whatever else
// would pass 511 characters is cut.
ComposedMessage compose_message(const Catalogue& catalogue, int message, std::string_view arg,
                                std::string_view file_name, std::string_view error_text,
                                size_t max_lines = kAnyLines);

// Breaks a text into lines of at most kMessageWidth characters, preferring a
// blank, then a directory separator (a backslash, or the slash of a Linux
// name), then a plain cut after 53 characters.
std::vector<std::string> wrap_message(std::string_view text);

// A composed message as one line of UTF-8 for the console (standard error),
// the file name as the user knows it: no wrapping, no shortening.
std::string console_message(const Context& ctx, int message, std::string_view arg);

// Where a message box of `lines` lines stands on the text screen.
struct MessageBoxLayout {
  int top = 7;
  int left = 8;
  int bottom = 12;
  int right = 71;
  int button_row = 11;
  int button_col = 60;
};
MessageBoxLayout message_box_layout(int lines, std::string_view button_text);

// Shows composed message `message` in a modal box until Enter, keypad Enter
// or a mouse button closes it; every other key, Esc included, is ignored.
// Outcome::run_ended when the input ended first (or had ended already: then
// no box is shown).
Outcome msg_box(Context& ctx, int message, std::string_view arg);

// An internal inconsistency: shows the support message with `text` and
// marks the error as reported (last_error -1). The caller then returns
// failure up to the start-up, which ends the program with status 1; a
// second report while the first is pending shows nothing.
void fatal_error(Context& ctx, std::string_view text);

}  // namespace htx
