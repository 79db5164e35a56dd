#include "tools/builder/project_settings_text.h"

#include <array>
#include <string_view>

namespace htx::build {

namespace {

// The switches of flags B, by bit.
constexpr std::array<std::string_view, 13> kSwitches = {
    "SCROLLALL", "KEYSTYLE", "FASTBUTTONS", "YOURCOLORS", "HIDEHOME",   "NOHOTHELP", "NOHOTDLG",
    "NOHOTPRN",  "NOHOTEXIT", "NOHOTMENU", "NOPRINTING", "NOSHELL", "NOSAVES"};

constexpr uint16_t kHelpFromDialogs = 1u << 3;  // flags C

void line(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append("=").append(value).append("\r\n");
}

// Place 1 to 4 and alignment 0 to 2 as the two digits a project writes.
bool position_text(const std::array<uint8_t, 2>& pos, std::string& out) {
  if (pos[0] < 1 || pos[0] > 4 || pos[1] > 2) return false;
  out = {char('0' + pos[0]), char('1' + pos[1])};
  return true;
}

bool layout_lines(const DocumentPlan& plan, std::string& out, std::string& error) {
  line(out, "TBAR", plan.title_bar ? "1" : "0");
  if (plan.command_bar || plan.command_bar_on_top) line(out, "CBAR", plan.command_bar_on_top ? "2" : "1");
  if (plan.frame) {
    std::string digits;
    for (uint8_t side : *plan.frame) {
      if (side > 2) {
        error = "a project's frame lines are 0, 1 or 2";
        return false;
      }
      digits += char('0' + side);
    }
    line(out, "TFRAME", digits);
  }
  std::string pos;
  if (plan.doc_title_pos && !position_text(*plan.doc_title_pos, pos)) {
    error = "a project's title position is a place 1 to 4 and an alignment 0 to 2";
    return false;
  }
  if (plan.doc_title_pos) line(out, "TITLEPOS", pos);
  if (plan.card_title_pos && !position_text(*plan.card_title_pos, pos)) {
    error = "a project's card title position is a place 1 to 4 and an alignment 0 to 2";
    return false;
  }
  if (plan.card_title_pos) line(out, "TOPICPOS", pos);
  return true;
}

}  // namespace

std::string card_text(const CardRef& ref) {
  return std::to_string(ref.topic) + "-" + std::to_string(int(ref.card) + 1);
}

bool project_settings_text(const DocumentPlan& plan, std::string& out, std::string& error) {
  const ProjectPlan& p = plan.project;
  out = "/ project " + plan.name + ", written by htxbuild\r\n";
  if (!plan.title.empty()) line(out, "TITLE", plan.title);
  line(out, "HOME", card_text(plan.start));
  if (plan.alt_start.valid()) line(out, "HOMEDESIGNATE", card_text(plan.alt_start));
  if (plan.help)
    line(out, "HELP", std::string((plan.extra_flags_c & kHelpFromDialogs) ? "!" : "") + card_text(*plan.help));
  if (plan.print_file_name) line(out, "PRINT", *plan.print_file_name);
  line(out, "EXTENSION", p.extension);
  if (!p.respath.empty()) line(out, "RESPATH", p.respath);
  if (!p.password.empty()) line(out, "PASSWORD", p.password);
  for (size_t bit = 0; bit < kSwitches.size(); ++bit)
    if (plan.flags_b & (1u << bit)) line(out, kSwitches[bit], "1");
  if (!layout_lines(plan, out, error)) return false;
  if (p.top_bar_script) line(out, "TBARSCR", *p.top_bar_script);
  if (p.command_bar_script) line(out, "CBARSCR", *p.command_bar_script);
  for (const std::string& extra : p.extra_lines) out.append(extra).append("\r\n");
  return true;
}

}  // namespace htx::build
