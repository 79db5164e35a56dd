// Configuration file (user colours, printer settings, display choice), the
// document's INI file and the project file's resource path. All three are
// optional: a missing, oversized or damaged file leaves the defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shell/print_settings.h"

namespace htx {

struct Context;
struct ProgramOptions;
struct ScreenState;
struct ColourTable;

// ConfigFlags bits.
constexpr uint16_t kConfigUseSpawner = 0x04;   // run programs with the reader swapped out
constexpr uint16_t kConfigCgaColour = 0x08;    // colour attributes on a CGA ("c" remembered)
constexpr uint16_t kConfigBlinkOn = 0x10;      // blinking back on for programs and at exit
constexpr uint16_t kConfigReadToEnd = 0x80;    // the file was read to its end

// Neither a configuration, INI nor project file is read when longer.
constexpr size_t kSettingsFileMaxBytes = 12288;

struct ConfigState {
  uint16_t ConfigFlags = 0;
  PrintSettings print;
  // Where the program file lives, with a trailing backslash (".\" when its
  // path has none), and its base name up to and including the dot: start-up
  // fills both from the program's own path before the file is read.
  std::string program_dir = ".\\";
  std::string program_stem;
  // The simulator's variants of shared steps (set by its start-up).
  bool simulator_rules = false;
};

// Start-up: read program_stem + "CFG" from the current directory, else from
// program_dir, then apply the "g" and "c" options.
void load_configuration(Context& ctx);

// The display options after the file: "g" drops colour attributes, "c" (not
// in mode 7) takes them and on a CGA remembers the choice in ConfigFlags
// bit 3, which alone then gives them on a CGA. The slots follow.
void apply_display_options(const ProgramOptions& options, ScreenState& screen, ConfigState& config,
                           ColourTable& colours);

// The simulator's ConfigFlags before its file is read.
constexpr uint16_t kSimulatorConfigFlags = 0x24;

// The simulator's form: only "VK.CFG" in program_dir, never marked as read
// to its end; afterwards a CGA with ConfigFlags bit 3 gets colour attributes.
void load_simulator_configuration(Context& ctx);

// Writes program_stem + "CFG" in the current directory with the working
// colour tables. Nothing (and true) with "ns". False with last_error 2 or 9.
bool save_configuration(Context& ctx);

struct VolumeDirectories {
  std::string first;   // volumes up to the first volume limit
  std::string second;  // the higher ones: always the document's directory
};

// Both directories start as the document's own (up to its last backslash);
// the INI file's MAIN line moves the first one.
VolumeDirectories read_document_ini(Context& ctx, std::string_view document_name);

// Sets `resource_path` from the first RESPATH line of the project file named
// after the document; returns false (and leaves it alone) when there is none.
bool read_resource_path(Context& ctx, std::string_view document_name, std::string& resource_path);

// The names of the two files: the INI file takes the document's extension
// away and puts INI there; the project file cuts the name at its first dot.
std::string ini_file_name(std::string_view document_name);
std::string project_file_name(std::string_view document_name);
// Up to and including the last backslash; empty when there is none.
std::string directory_part(std::string_view path);

}  // namespace htx
