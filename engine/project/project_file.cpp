#include "engine/project/project_file.h"

#include <cctype>
#include <climits>

#include "engine/context.h"
#include "engine/document/card_argument.h"
#include "engine/project/keyword_table.h"
#include "engine/project/project_errors.h"
#include "engine/shell/files.h"
#include "platform/dos/dos.h"

namespace htx {

namespace {

constexpr uint8_t kNotAProjectByte = 0xEC;  // a compiled file, not a text
constexpr std::string_view kPrjExtension = ".PRJ";

bool ends_with_prj(std::string_view name) {
  if (name.size() < kPrjExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kPrjExtension.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(tail[i])) != kPrjExtension[i]) return false;
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The value's number as the C library's string-to-integer reads it from a
// leading digit; 0 when the value does not start with one.
int leading_number(std::string_view value) {
  long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > INT_MAX) return INT_MAX;
  }
  return int(n);
}

std::optional<CardRef> card_reference(std::string_view value) {
  const auto card = parse_card_argument(value);
  if (!card) return std::nullopt;
  return CardRef{int16_t(card->topic), uint8_t(card->card_index)};
}

uint16_t switch_bit(int key) {
  using namespace keyword;
  switch (key) {
    case kScrollAll: return project_switch::kScrollAll;
    case kKeyStyle: return project_switch::kKeyStyle;
    case kFastButtons: return project_switch::kFastButtons;
    case kYourColors: return project_switch::kYourColors;
    case kHideHome: return project_switch::kHideHome;
    case kNoHotHelp: return project_switch::kNoHotHelp;
    case kNoHotDlg: return project_switch::kNoHotDlg;
    case kNoHotPrn: return project_switch::kNoHotPrn;
    case kNoHotExit: return project_switch::kNoHotExit;
    case kNoHotMenu: return project_switch::kNoHotMenu;
    case kNoPrinting: return project_switch::kNoPrinting;
    case kNoShell: return project_switch::kNoShell;
    case kNoSaves: return project_switch::kNoSaves;
    default: return 0;
  }
}

// Frame digits are stored as they are read; only four good digits of which
// one is not 0 put a frame up.
void set_frame(ProjectSettings& s, std::string_view value) {
  bool good = value.size() == 4;
  for (size_t i = 0; i < 4; ++i) {
    if (i >= value.size() || value[i] < '0' || value[i] > '2') {
      good = false;
      break;
    }
    s.frame[i] = uint8_t(value[i] - '0');
  }
  if (good) s.frame_on = s.frame[0] || s.frame[1] || s.frame[2] || s.frame[3];
}

// Place 1 to 4 and alignment 1 to 3 (stored from 0); a bad place keeps the
// old one, a bad alignment drops the whole value.
void set_position(std::array<uint8_t, 2>& pos, std::string_view value) {
  if (value.size() != 2 || value[1] < '1' || value[1] > '3') return;
  pos[1] = uint8_t(value[1] - '1');
  if (value[0] >= '1' && value[0] <= '4') pos[0] = uint8_t(value[0] - '0');
}

void set_text(std::string& field, std::string_view value, size_t shorter_than) {
  if (value.size() < shorter_than) field.assign(value);
}

void set_help(ProjectSettings& s, std::string_view value) {
  if (!value.empty() && value[0] == '!') {
    s.help_marker = true;
    value.remove_prefix(1);
  }
  if (auto ref = card_reference(value)) s.help = ref;
}

void apply_setting(ProjectSettings& s, int key, std::string_view value) {
  using namespace keyword;
  const int n = leading_number(value);
  switch (key) {
    case kHome: if (auto ref = card_reference(value)) s.home = *ref; break;
    case kHomeDesignate: if (auto ref = card_reference(value)) s.home_designate = *ref; break;
    case kHelp: set_help(s, value); break;
    case kPrint: if (value.size() < 13) s.print = std::string(value); break;
    case kTitle: set_text(s.title, value, 41); break;
    case kPassword: set_text(s.password, value, 41); break;
    case kExtension: if (value.size() == 3) s.extension.assign(value); break;
    case kRespath: set_text(s.respath, value, 81); break;
    case kTbar: if (n < 2) s.tbar = n; break;
    case kCbar: if (n == 1 || n == 2) s.cbar = n; break;
    case kGbar: if (n == 1 || n == 2) s.gbar = n; break;
    case kTframe: set_frame(s, value); break;
    case kTitlePos: set_position(s.title_pos, value); break;
    case kTopicPos: set_position(s.topic_pos, value); break;
    case kTbarScr:
      // Cleared first: a script too long leaves the top bar without one.
      s.tbar_script.clear();
      set_text(s.tbar_script, value, kBarScriptMax + 1);
      break;
    case kCbarScr: set_text(s.cbar_script, value, kBarScriptMax + 1); break;
    default:
      // A switch is turned on by 1 and never off again.
      if (n == 1) s.switches |= switch_bit(key);
      break;
  }
}

// The project file's name without its directory.
std::string_view file_part(std::string_view path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

void apply_project_line(ProjectSettings& settings, std::string_view line) {
  if (line.empty() || line[0] == '/') return;
  size_t p = 0;
  while (p < line.size() && !is_blank(line[p]) && line[p] != '=') ++p;
  const std::string_view key = line.substr(0, p);
  while (p < line.size() && is_blank(line[p])) ++p;
  if (p >= line.size() || line[p] != '=') return;
  ++p;
  while (p < line.size() && is_blank(line[p])) ++p;
  const int number = keyword_number(key);
  if (number < 0) return;
  apply_setting(settings, number, line.substr(p));
}

bool read_project_text(ProjectSettings& settings, std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.empty() || uint8_t(text[0]) == kNotAProjectByte) return false;
  if (text.find("\r\n") == std::string_view::npos) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    apply_project_line(settings, text.substr(start, end - start));
    start = end + 2;
  }
  return true;
}

bool check_project(Context& ctx) {
  std::string name = ctx.current_file_name;
  if (name.size() < 5 || !ends_with_prj(name)) name += kPrjExtension;
  ctx.current_file_name = name;
  ctx.last_error = 0;
  if (name.size() >= 260) return false;  // no DOS path is that long
  const std::string dir = name.substr(0, name.size() - kPrjExtension.size());
  const bool dir_there = !dir.empty() && !ctx.dos.find_all(dir + "\\*.*", dos::kAttrDirectory).empty();
  const auto attributes = ctx.dos.attributes(name);
  const bool file_there = attributes && !(*attributes & dos::kAttrDirectory);
  if (dir_there && !file_there) ctx.last_error = project_error::kNoProjectFile;
  if (file_there && !dir_there) ctx.last_error = project_error::kNoProjectDirectory;
  if (!dir_there || !file_there) return false;
  std::string full = ctx.dos.full_path(name);
  if (full.empty()) return false;
  ctx.current_file_name = std::move(full);
  return true;
}

bool read_project_file(Context& ctx, Project& project) {
  project.settings = ProjectSettings{};
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) return false;
  const int32_t length = file_length(ctx, handle);
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  bool read = length >= 0 && size_t(length) <= kProjectFileMaxBytes;
  if (read && buffer.size() < size_t(length)) buffer.resize(kProjectFileMaxBytes);
  if (read) read = file_read(ctx, handle, buffer.data(), uint16_t(length));
  file_close(ctx, handle);
  if (!read) return false;
  if (!read_project_text(project.settings, std::span(buffer.data(), size_t(length)))) return false;

  project.project_path = ctx.current_file_name;
  const std::string_view file = file_part(project.project_path);
  project.project_file.assign(file);
  // The directory check took the name without ".PRJ"; the working files
  // are looked for in that same directory.
  project.project_base.assign(file.substr(0, file.size() >= 4 ? file.size() - 4 : file.size()));
  project.project_dir = project.project_path.substr(0, project.project_path.size() - file.size()) +
                        project.project_base + "\\";
  return true;
}

}  // namespace htx
