#include "platform/backends/host_options.h"

#include <cctype>
#include <set>
#include <string_view>

namespace htx {
namespace {

// "--keys FILE" and "--keys=FILE" both give FILE.
bool take_value(const std::vector<std::string>& args, size_t& i, std::string_view name,
                std::string& value, std::string& error) {
  const std::string& arg = args[i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
  } else if (i + 1 < args.size()) {
    value = args[++i];
  } else {
    value.clear();
  }
  if (value.empty()) {
    error = std::string(name) + " needs a value (see --help)";
    return false;
  }
  return true;
}

bool names(std::string_view arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                         arg[name.size()] == '=');
}

bool parse_scale(const std::string& text, int& scale) {
  if (text.empty() || text.size() > 2) return false;
  int n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 16) return false;
  scale = n;
  return true;
}

char drive_letter_of(std::string_view mapping) {
  return mapping.empty() ? '\0'
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(mapping[0])));
}

}  // namespace

bool parse_host_options(const std::vector<std::string>& args, const char* drives_env,
                        HostOptions& options, std::string& error) {
  options = HostOptions{};
  std::vector<std::string> drive_options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      options.program_args.push_back(arg);
      continue;
    }
    std::string value;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (names(arg, "--keys")) {
      if (!take_value(args, i, "--keys", options.keys_file, error)) return false;
    } else if (names(arg, "--dump")) {
      if (!take_value(args, i, "--dump", options.dump_file, error)) return false;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (names(arg, "--scale")) {
      if (!take_value(args, i, "--scale", value, error)) return false;
      if (!parse_scale(value, options.scale)) {
        error = "--scale takes a whole number from 1 to 16, not \"" + value + "\"";
        return false;
      }
    } else if (names(arg, "--font")) {
      if (!take_value(args, i, "--font", options.font_file, error)) return false;
    } else if (names(arg, "--screenshot")) {
      if (!take_value(args, i, "--screenshot", options.screenshot_file, error)) return false;
    } else if (names(arg, "--sound-log")) {
      if (!take_value(args, i, "--sound-log", options.sound_log, error)) return false;
    } else if (names(arg, "--display")) {
      if (!take_value(args, i, "--display", value, error)) return false;
      auto kind = pc::parse_display_kind(value);
      if (!kind) {
        error = "unknown display kind \"" + value +
                "\" for --display (mda, cga, ega, ega-mono, vga, vga-mono)";
        return false;
      }
      options.display = *kind;
      options.display_named = true;
    } else if (names(arg, "--charset")) {
      if (!take_value(args, i, "--charset", options.charset, error)) return false;
      if (options.charset != "utf8" && options.charset != "ascii" && options.charset != "auto") {
        error = "unknown character set \"" + options.charset + "\" for --charset (utf8, ascii)";
        return false;
      }
    } else if (names(arg, "--pictures")) {
      if (!take_value(args, i, "--pictures", options.pictures, error)) return false;
      static const std::set<std::string> forms = {"auto", "kitty", "sixel", "symbols", "off"};
      if (!forms.count(options.pictures)) {
        error = "unknown picture form \"" + options.pictures +
                "\" for --pictures (auto, kitty, sixel, symbols, off)";
        return false;
      }
    } else if (names(arg, "--word-index")) {
      if (!take_value(args, i, "--word-index", options.word_index, error)) return false;
      if (options.word_index != "auto" && options.word_index != "file") {
        error = "unknown word index \"" + options.word_index + "\" for --word-index (auto, file)";
        return false;
      }
    } else if (names(arg, "--programs")) {
      if (!take_value(args, i, "--programs", value, error)) return false;
      if (value == "ask") options.programs = ProgramRuns::ask;
      else if (value == "yes") options.programs = ProgramRuns::yes;
      else if (value == "no") options.programs = ProgramRuns::no;
      else {
        error = "unknown value \"" + value + "\" for --programs (ask, yes, no)";
        return false;
      }
    } else if (names(arg, "--notes")) {
      if (!take_value(args, i, "--notes", options.notes_dir, error)) return false;
    } else if (names(arg, "--printer")) {
      if (!take_value(args, i, "--printer", value, error)) return false;
      options.printer = value;
    } else if (arg == "--printer-raw") {
      options.printer_raw = true;
    } else if (names(arg, "--drive")) {
      if (!take_value(args, i, "--drive", value, error)) return false;
      drive_options.push_back(value);
    } else {
      error = "unknown host option " + arg + " (see --help)";
      return false;
    }
  }

  // The environment first, the options after it; a letter an option maps is
  // not looked at in the environment at all, so the option wins even over a
  // mapping there that would have failed.
  std::set<char> option_letters;
  for (const std::string& mapping : drive_options) option_letters.insert(drive_letter_of(mapping));
  std::string_view env = drives_env ? drives_env : "";
  while (!env.empty()) {
    const size_t comma = env.find(',');
    const std::string_view entry = env.substr(0, comma);
    env = comma == std::string_view::npos ? std::string_view() : env.substr(comma + 1);
    if (entry.empty() || option_letters.count(drive_letter_of(entry))) continue;
    if (!dos::add_drive_mappings(options.drives, entry, error)) {
      error = "HTX_DRIVES: " + error;
      return false;
    }
  }
  for (const std::string& mapping : drive_options) {
    if (!dos::add_drive_mappings(options.drives, mapping, error)) {
      error = "--drive " + mapping + ": " + error;
      return false;
    }
  }
  return true;
}

// An option listed here also has its entry in packaging/man/host-options.roff
// and its word in packaging/completion/htx.bash; a test holds them together.
const char* host_options_usage() {
  return "Host options:\n"
         "  --headless        run without a display, input from a key script\n"
         "  --keys FILE       the key script for --headless (- reads standard input)\n"
         "  --dump FILE       write the screen to FILE when the script runs out or the\n"
         "                    program ends\n"
         "  --sound-log FILE  write one line per tone to FILE: clock tick, Hz, ms\n"
         "  --screenshot FILE\n"
         "                    write a PNG of the screen, as the window draws it at\n"
         "                    scale 1, to FILE when the dump is written\n"
         "  --window          show the screen in a window of its own\n"
         "  --scale N         the window's whole multiple of the screen (default: the\n"
         "                    largest that fits the window)\n"
         "  --font FILE       the PSF console font for text in the window and in\n"
         "                    screenshots (default: default8x16)\n"
         "  --fullscreen      start the window full screen (Alt-Enter toggles)\n"
         "  --mute            play no sound aloud in the window\n"
         "  --display KIND    the display the BIOS reports: mda, cga, ega, ega-mono,\n"
         "                    vga (default), vga-mono\n"
         "  --charset SET     the terminal's characters: utf8, or ascii look-alikes for\n"
         "                    boxes and blocks (default: from the locale)\n"
         "  --pictures FORM   pictures in a terminal: auto (default: the best it has),\n"
         "                    kitty, sixel, symbols, or off (only the text over them)\n"
         "  --drive L=DIR     map drive letter L to directory DIR (repeatable; also\n"
         "                    HTX_DRIVES=\"C=/,D=/media/cd\", which these override)\n"
         "  --word-index M    search: auto (default; a document without its .IDX is\n"
         "                    indexed in memory) or file (only the .IDX file)\n"
         "  --programs WHEN   may a document start programs: ask (the default: ask\n"
         "                    the first time each one is wanted), yes, or no\n"
         "  --notes DIR       keep the reader's notes in DIR (default: beside the\n"
         "                    document, else $XDG_DATA_HOME/htx-notes/NAME)\n"
         "  --printer DEST    where printing goes: a file or device appended to, or\n"
         "                    '|COMMAND ARG...' run for each print (default: |lp when\n"
         "                    lp is installed, else no printer)\n"
         "  --printer-raw     a printer command gets the printer's bytes, not UTF-8 text\n"
         "  --help            show this text\n"
         "  --version         print the program's name and version\n";
}

}  // namespace htx
