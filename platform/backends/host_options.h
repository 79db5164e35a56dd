// The host options: arguments beginning with "--" that say how the program
// meets the machine it runs on (which backend, the input script, the dump,
// the display, the drive map, the sound log). They are taken out before the program's own
// command line rules see the rest, which is passed on unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pc/display.h"

namespace htx {

// Whether a document may start programs: ask the user, run them, or never.
enum class ProgramRuns { ask, yes, no };

struct HostOptions {
  bool headless = false;
  std::string keys_file;  // the input script; "-" = standard input; empty: none
  std::string dump_file;  // empty: no dump
  std::string sound_log;  // empty: no log of the tones
  std::string screenshot_file;  // --screenshot: a PNG of the screen when the dump is written
  // The window: asked for, its whole multiple (0: the largest that fits),
  // its text font (empty: the console font), full screen, and no sound.
  bool window = false;
  int scale = 0;
  std::string font_file;
  bool fullscreen = false;
  bool mute = false;
  pc::DisplayKind display = pc::DisplayKind::vga;
  bool display_named = false;  // --display was given
  std::string charset = "auto";  // --charset: auto, utf8 or ascii
  std::string pictures = "auto";  // --pictures: auto, kitty, sixel, symbols or off
  dos::DriveMap drives;   // HTX_DRIVES, then --drive (the option wins)
  ProgramRuns programs = ProgramRuns::ask;
  bool help = false;
  bool version = false;  // --version: the program's name and version, then exit

  // Where search finds its word index: "auto" (the document's file, else
  // one built in memory) or "file" (only the document's file).
  std::string word_index = "auto";
  // --notes DIR: where the reader keeps a document's notes (made when
  // missing); empty: beside the document, else the per-user directory.
  std::string notes_dir;
  // --printer DEST: where the printer port's bytes go (a file or device, or
  // "|COMMAND ARG..."); unset: `|lp` when lp is there, else no printer.
  std::optional<std::string> printer;
  bool printer_raw = false;  // --printer-raw: a command gets the port's bytes as they are
  std::vector<std::string> program_args;  // everything else, in order
};

// `args` without the program path; `drives_env` the value of HTX_DRIVES or
// null. False with one line in `error` for an unknown option, a missing
// value, a bad display kind or a drive mapped to a directory that is not
// there.
bool parse_host_options(const std::vector<std::string>& args, const char* drives_env,
                        HostOptions& options, std::string& error);

// The host options part of --help.
const char* host_options_usage();

}  // namespace htx
