// Reading and writing the configuration file, and reading the INI and
// project files, through the file services. The byte formats live in
// config_file.cpp and settings_text.cpp.
#include "engine/shell/config.h"

#include <vector>

#include "engine/context.h"
#include "engine/shell/config_file.h"
#include "engine/shell/settings_text.h"

namespace htx {
namespace {

// Reads the whole file named in current_file_name when it exists and holds
// at most kSettingsFileMaxBytes. These files are optional: whatever goes
// wrong leaves last_error as it was and gives false.
bool read_optional_file(Context& ctx, std::vector<uint8_t>& data) {
  if (ctx.current_file_name.size() >= kPathBytes) return false;
  if (!file_exists(ctx, ctx.current_file_name)) return false;
  const int16_t pending = ctx.last_error;
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) {
    ctx.last_error = pending;
    return false;
  }
  const int32_t length = file_length(ctx, handle);
  bool ok = length >= 0 && static_cast<size_t>(length) <= kSettingsFileMaxBytes;
  if (ok) {
    data.resize(static_cast<size_t>(length));
    ok = data.empty() || file_read(ctx, handle, data.data(), static_cast<uint16_t>(data.size()));
  }
  file_close(ctx, handle);
  ctx.last_error = pending;
  return ok;
}

void apply_configuration_file(Context& ctx, bool mark_read_to_end) {
  std::vector<uint8_t> data;
  if (!read_optional_file(ctx, data)) return;
  const ConfigReadResult result = read_configuration_bytes(data, ctx.config, ctx.colours);
  if (result.read_to_end && mark_read_to_end) ctx.config.ConfigFlags |= kConfigReadToEnd;
  if (result.user_colours) colours_apply(ctx, true);
}

}  // namespace

void load_configuration(Context& ctx) {
  const std::string name = ctx.config.program_stem + "CFG";
  ctx.current_file_name = name;
  if (!file_exists(ctx, ctx.current_file_name)) ctx.current_file_name = ctx.config.program_dir + name;
  apply_configuration_file(ctx, true);
  apply_display_options(ctx.options, ctx.screen, ctx.config, ctx.colours);
}

void load_simulator_configuration(Context& ctx) {
  ctx.current_file_name = ctx.config.program_dir + "VK.CFG";
  apply_configuration_file(ctx, false);
  if ((ctx.screen.DisplayFlags & kDisplayCga) && (ctx.config.ConfigFlags & kConfigCgaColour)) {
    ctx.screen.DisplayFlags |= kDisplayColour;
    colours_apply(ctx, true);
  }
}

bool save_configuration(Context& ctx) {
  if (ctx.options.no_save) return true;
  const std::string name = ctx.config.program_stem + "CFG";
  // What the file holds besides the records this program writes is kept.
  std::vector<uint8_t> old;
  ctx.current_file_name = name;
  (void)read_optional_file(ctx, old);
  const std::vector<uint8_t> bytes = update_configuration_bytes(old, ctx.config, ctx.colours);
  // Written beside it and renamed over it: a full disk or a crash never
  // leaves half a file where the user's colours were.
  const std::string temporary = ctx.config.program_stem + "$$$";
  ctx.current_file_name = temporary;
  const int handle = file_open(ctx, kOpenCreate);
  ctx.current_file_name = name;
  if (handle < 0) return false;
  const bool written = file_write(ctx, handle, bytes.data(), static_cast<uint16_t>(bytes.size()));
  file_close(ctx, handle);
  if (written && ctx.dos.rename(temporary, name) == 0) return true;
  (void)file_delete(ctx, temporary);
  ctx.current_file_name = name;
  ctx.last_error = written ? 2 : 9;
  return false;
}

VolumeDirectories read_document_ini(Context& ctx, std::string_view document_name) {
  VolumeDirectories directories;
  directories.first = directories.second = directory_part(document_name);
  ctx.current_file_name = ini_file_name(document_name);
  std::vector<uint8_t> text;
  if (!read_optional_file(ctx, text)) return directories;
  if (std::optional<std::string> main = ini_main_directory(text)) directories.first = *main;
  return directories;
}

bool read_resource_path(Context& ctx, std::string_view document_name, std::string& resource_path) {
  ctx.current_file_name = project_file_name(document_name);
  std::vector<uint8_t> text;
  if (!read_optional_file(ctx, text)) return false;
  std::optional<std::string> path = project_resource_path(text);
  if (!path) return false;
  resource_path = *path;
  return true;
}

}  // namespace htx
