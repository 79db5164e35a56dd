// Every reader of the small settings files, fed the same outside bytes: the
// configuration file (with its colour record), the INI file's MAIN line and
// the project file's RESPATH line, and the file names taken from a
// document name. None may read past the data or loop.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/shell/config.h"
#include "engine/shell/config_file.h"
#include "engine/shell/settings_text.h"
#include "engine/ui/colours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  htx::ConfigState config;
  htx::ColourTable colours;
  htx::read_configuration_bytes(bytes, config, colours);
  // The configuration file's header is the part that is easy to guess; give
  // the records behind a valid one a run as well.
  std::vector<uint8_t> with_header{0xEC, 0x21, 0xE6, 0xFF, 0xFF};
  with_header.resize(htx::kConfigRecordsOffset, 0);
  with_header.insert(with_header.end(), bytes.begin(), bytes.end());
  htx::read_configuration_bytes(with_header, config, colours);
  htx::colours_read_record(colours, false, bytes);
  // Saving over what was read: the colours saved are the colours read back.
  const std::vector<uint8_t> saved = htx::update_configuration_bytes(with_header, config, colours);
  if (saved.size() <= htx::kSettingsFileMaxBytes) {
    htx::ConfigState config_again;
    htx::ColourTable colours_again;
    htx::read_configuration_bytes(saved, config_again, colours_again);
    if (colours_again.user != colours.user) __builtin_trap();
  }

  htx::ini_main_directory(bytes);
  htx::project_resource_path(bytes);
  // The same bytes as a document name: the file names derived from it.
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  htx::ini_file_name(name);
  htx::project_file_name(name);
  return 0;
}
