// A project the simulator runs while its author is still building it: the
// settings of its project file (.PRJ), where its working files lie (one
// compiled file per topic, the field file, the status file, HOTSPOT.LOG),
// and the files it keeps open between calls. Every path here is a DOS path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/document/card_ref.h"

namespace htx {

constexpr size_t kProjectFileMaxBytes = 12288;
constexpr size_t kProjectBaseMax = 8;
constexpr size_t kProjectFileNameMax = 12;
constexpr size_t kBarScriptMax = 249;  // a button script is one line of at most this

// The switches of the project file: each sets its bit of the header's flags B.
namespace project_switch {
constexpr uint16_t kScrollAll = 1u << 0;
constexpr uint16_t kKeyStyle = 1u << 1;
constexpr uint16_t kFastButtons = 1u << 2;
constexpr uint16_t kYourColors = 1u << 3;
constexpr uint16_t kHideHome = 1u << 4;
constexpr uint16_t kNoHotHelp = 1u << 5;
constexpr uint16_t kNoHotDlg = 1u << 6;
constexpr uint16_t kNoHotPrn = 1u << 7;
constexpr uint16_t kNoHotExit = 1u << 8;
constexpr uint16_t kNoHotMenu = 1u << 9;
constexpr uint16_t kNoPrinting = 1u << 10;
constexpr uint16_t kNoShell = 1u << 11;
constexpr uint16_t kNoSaves = 1u << 12;
}  // namespace project_switch

// The top bar a project gets when it names none: the Menu button at the
// left, the Home button at the right, a vertical line before each.
std::string default_top_bar_script();

// The document-wide settings of a project file, with their defaults.
struct ProjectSettings {
  CardRef home{1, 0};                 // HOME (card index from 0)
  CardRef home_designate;             // HOMEDESIGNATE; none
  std::optional<CardRef> help;        // HELP
  bool help_marker = false;           // HELP given with "!"
  std::optional<std::string> print;   // PRINT: the printing string
  std::string title;                  // TITLE
  std::string password;               // PASSWORD
  std::string extension;              // EXTENSION: document_extension, 3 characters or empty
  std::string respath;                // RESPATH: the resource path
  uint16_t switches = 0;              // project_switch bits (flags B)
  int tbar = 1;                       // TBAR: 0 or 1
  int cbar = 0;                       // CBAR: 0, 1 or 2
  int gbar = 0;                       // GBAR: 0, 1 or 2
  std::array<uint8_t, 4> frame{};     // TFRAME: left, right, top, bottom
  bool frame_on = false;
  std::array<uint8_t, 2> title_pos{1, 1};  // TITLEPOS: place, alignment
  std::array<uint8_t, 2> topic_pos{};      // TOPICPOS: place, alignment
  std::string tbar_script = default_top_bar_script();  // TBARSCR
  std::string cbar_script;                             // CBARSCR

  bool fast_buttons() const { return switches & project_switch::kFastButtons; }
};

// The field file, opened on its first use and kept open with its index.
struct FieldFileState {
  int handle = -1;
  bool tried = false;       // the first use has happened
  int16_t failure = 0;      // what the first use failed with; 0: it worked
  uint8_t index_units = 0;  // index size in 384-byte units
  uint16_t field_count = 0;
  std::unique_ptr<uint8_t[]> index;  // 8-byte entries
  size_t index_bytes = 0;
  size_t record_bytes = 0;     // bytes of the last record found, in work_buffer
};

struct Project {
  ProjectSettings settings;
  std::string project_path;  // the project file, full path: "C:\WORK\DEMO.PRJ"
  std::string project_file;  // its name: "DEMO.PRJ" (at most 12 characters)
  std::string project_base;  // "DEMO": the name before the first ".", at most 8
  std::string project_dir;   // "C:\WORK\DEMO\"
  // The topic whose file the document state holds as its card file; 0 none.
  int16_t open_topic = 0;
  FieldFileState fields;
};

// C:\WORK\DEMO\DIR12\CMP12.HTX for topic 12.
std::string topic_file_path(const Project& project, int topic);
std::string field_file_path(const Project& project);   // ...\FIELDS.HTX
std::string status_file_path(const Project& project);  // ...\STATUS.HTX
std::string hotspot_log_path(const Project& project);  // ...\HOTSPOT.LOG
// "12-5.HTX": the name a card that has not been compiled is reported by
// (card number from 1).
std::string card_file_name(const Project& project, int topic, int card_number);

}  // namespace htx
