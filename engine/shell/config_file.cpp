#include "engine/shell/config_file.h"

#include <algorithm>
#include <cstring>

#include "engine/shell/options.h"
#include "engine/shell/screen.h"

namespace htx {
namespace {

constexpr uint8_t kMagic[5] = {0xEC, 0x21, 0xE6, 0xFF, 0xFF};
constexpr uint8_t kOldestVersion = 0x21;

bool magic_matches(std::span<const uint8_t> data) {
  return data[0] == kMagic[0] && data[1] >= kOldestVersion && data[2] == kMagic[2] &&
         data[3] == kMagic[3] && data[4] == kMagic[4];
}

uint16_t big_endian(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

// The payload size of a record of `type` whose payload starts `payload`
// (with `left` bytes of the file after the type byte); 0 for the end
// record, a type past the known ones and a record cut by the end of the file.
size_t payload_size(uint8_t type, const uint8_t* payload, size_t left) {
  size_t size = 0;
  switch (type) {
    case 1: case 2: case 5: case 7: case 14: size = 2; break;
    case 3: case 8: case 9: case 10: case 11: case 12: size = 1; break;
    case 4: case 6: case 13: case 16:
      if (left < 1) return 0;
      size = 1 + size_t{payload[0]} * (type == 6 ? 4 : 1);
      break;
    default: return 0;  // 15 is the end record; 0 and 17 up end it too
  }
  return size > left ? 0 : size;
}

bool is_written_type(uint8_t type) { return type == 1 || type == 6 || (type >= 7 && type <= 13); }

}  // namespace

ConfigReadResult read_configuration_bytes(std::span<const uint8_t> data, ConfigState& config,
                                          ColourTable& colours) {
  ConfigReadResult result;
  // A file cut inside its header is damaged, not an empty configuration.
  if (data.size() < kConfigRecordsOffset || data.size() > kSettingsFileMaxBytes || !magic_matches(data))
    return result;
  result.accepted = true;
  PrintSettings& print = config.print;
  size_t pos = kConfigRecordsOffset;
  while (pos < data.size()) {
    const uint8_t type = data[pos++];
    const uint8_t* payload = data.data() + pos;
    // A record cut by the end of the file is not applied, and the file then
    // counts as not read to its end.
    const size_t size = payload_size(type, payload, data.size() - pos);
    if (size == 0) return result;
    switch (type) {
      // Bit 7 tells whether this run read the file to its end; a stored
      // value must not claim it for a file that stops early.
      case 1: config.ConfigFlags = big_endian(payload) & ~kConfigReadToEnd; break;
      case 6:
        colours_read_record(colours, true, {payload, size});
        result.user_colours = true;
        break;
      case 7: print.target = big_endian(payload); break;
      case 8: print.page_length = payload[0]; break;
      case 9: print.top_margin = payload[0]; break;
      case 10: print.bottom_margin = payload[0]; break;
      case 11: print.left_margin = payload[0]; break;
      case 12: print.page_delay = payload[0]; break;
      case 13:
        if (payload[0] != 0) {
          const char* text = reinterpret_cast<const char*>(payload + 1);
          print.setup.assign(text, strnlen(text, payload[0]));
        }
        break;
      default: break;  // known but not used: skipped
    }
    pos += size;
  }
  result.read_to_end = true;
  return result;
}

size_t write_configuration_bytes(const ConfigState& config, const ColourTable& colours,
                                 std::span<uint8_t> out) {
  if (out.size() < kConfigMaxWrittenBytes) return 0;
  std::fill(out.begin(), out.begin() + kConfigMaxWrittenBytes, 0);
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  const PrintSettings& print = config.print;
  size_t pos = kConfigRecordsOffset;
  auto byte = [&](unsigned value) { out[pos++] = static_cast<uint8_t>(value); };
  auto word = [&](uint16_t value) {
    byte(value >> 8);
    byte(value & 0xFF);
  };
  byte(1), word(config.ConfigFlags & ~kConfigReadToEnd);
  byte(7), word(print.target);
  byte(8), byte(print.page_length);
  byte(9), byte(print.top_margin);
  byte(10), byte(print.bottom_margin);
  byte(11), byte(print.left_margin);
  byte(12), byte(print.page_delay);
  // The count byte holds at most 255 characters of the setup string.
  const size_t setup_bytes = std::min<size_t>(print.setup.size(), 255);
  byte(13), byte(static_cast<unsigned>(setup_bytes));
  std::memcpy(out.data() + pos, print.setup.data(), setup_bytes);
  pos += setup_bytes;
  byte(6);
  pos += colours_write_record(colours, out.subspan(pos));
  return pos;
}

std::vector<uint8_t> update_configuration_bytes(std::span<const uint8_t> old, const ConfigState& config,
                                                const ColourTable& colours) {
  std::vector<uint8_t> fresh(kConfigMaxWrittenBytes);
  fresh.resize(write_configuration_bytes(config, colours, fresh));
  ConfigState ignored_config;
  ColourTable ignored_colours;
  if (!read_configuration_bytes(old, ignored_config, ignored_colours).accepted) return fresh;
  // The records this program writes, as it writes them now, by type.
  std::vector<std::vector<uint8_t>> written(17);
  for (size_t pos = kConfigRecordsOffset; pos < fresh.size();) {
    const uint8_t type = fresh[pos];
    const size_t size = 1 + payload_size(type, fresh.data() + pos + 1, fresh.size() - pos - 1);
    written[type].assign(fresh.begin() + long(pos), fresh.begin() + long(pos + size));
    pos += size;
  }
  std::vector<uint8_t> out(old.begin(), old.begin() + kConfigRecordsOffset);
  std::vector<bool> placed(17, false);
  size_t pos = kConfigRecordsOffset;
  while (pos < old.size()) {
    const uint8_t type = old[pos];
    const size_t size = payload_size(type, old.data() + pos + 1, old.size() - pos - 1);
    if (size == 0) break;  // the end record, or what reading stops at
    if (is_written_type(type)) {
      // Every copy of a record gets the new values: a later one would win.
      out.insert(out.end(), written[type].begin(), written[type].end());
      placed[type] = true;
    } else {
      out.insert(out.end(), old.begin() + long(pos), old.begin() + long(pos + 1 + size));
    }
    pos += 1 + size;
  }
  // Records the file lacked go where reading still finds them: before its
  // end record, in the order this program writes them.
  for (const uint8_t type : {1, 7, 8, 9, 10, 11, 12, 13, 6})
    if (!placed[type]) out.insert(out.end(), written[type].begin(), written[type].end());
  out.insert(out.end(), old.begin() + long(pos), old.end());
  return out;
}

void apply_display_options(const ProgramOptions& options, ScreenState& screen, ConfigState& config,
                           ColourTable& colours) {
  const bool cga = (screen.DisplayFlags & kDisplayCga) != 0;
  bool changed = false;
  if (options.grey) {
    if (screen.DisplayFlags & kDisplayColour) {
      screen.DisplayFlags &= ~kDisplayColour;
      changed = true;
    }
  } else if (options.colour) {
    if (screen.text_mode != 7) {
      screen.DisplayFlags |= kDisplayColour;
      if (cga) config.ConfigFlags |= kConfigCgaColour;
      changed = true;
    }
  } else if (cga && (config.ConfigFlags & kConfigCgaColour)) {
    screen.DisplayFlags |= kDisplayColour;
    changed = true;
  }
  if (changed) colours_apply_palette(colours, palette_for(screen.text_mode, screen.DisplayFlags), true);
}

}  // namespace htx
