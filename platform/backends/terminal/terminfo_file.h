// The terminal's description, read straight from its compiled terminfo file
// (the format term(5) gives, found where ncurses looks): the backend needs
// a handful of capabilities, and reading them itself costs a tenth of what
// loading and setting up the terminal library does at every start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace htx::term {

// Standard capabilities by their place in the compiled tables.
namespace terminfo {
constexpr size_t kMaxColors = 13;  // number "colors"
constexpr size_t kChangeScrollRegion = 3;  // "csr"
constexpr size_t kCursorInvisible = 13;    // "civis"
constexpr size_t kCursorNormal = 16;       // "cnorm"
constexpr size_t kEnterCaMode = 28;        // "smcup"
constexpr size_t kExitCaMode = 40;         // "rmcup"
constexpr size_t kKeyBackspace = 55;       // "kbs"
constexpr size_t kParmIndex = 109;         // "indn"
constexpr size_t kParmRindex = 113;        // "rin"
}  // namespace terminfo

class TerminfoDescription {
 public:
  // A compiled description (16-bit or 32-bit numbers); nothing when the
  // bytes are not one. Extended capabilities after the standard ones are
  // not read.
  static std::optional<TerminfoDescription> parse(std::span<const uint8_t> bytes);

  // A capability the description has; nothing when it is absent or
  // cancelled.
  std::optional<int> number(size_t index) const;
  std::optional<std::string> string(size_t index) const;

 private:
  std::vector<int32_t> numbers_;                   // -1 absent, -2 cancelled
  std::vector<std::optional<std::string>> strings_;
};

// Where descriptions are looked for, in order: $TERMINFO, ~/.terminfo,
// each directory of $TERMINFO_DIRS (an empty one standing for the
// system's), then the system's own directories.
std::vector<std::string> terminfo_directories(const char* terminfo, const char* home, const char* terminfo_dirs);

// The description of terminal `name` from the first directory that has it
// (as D/NAME under its first letter, or under that letter's number in
// hexadecimal). A name with a '/' names no terminal.
std::optional<TerminfoDescription> load_terminfo(std::string_view name, const std::vector<std::string>& directories);

}  // namespace htx::term
