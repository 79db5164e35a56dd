// The configuration file as bytes: five magic bytes, 43 unused ones, then
// typed records. Reading and writing here touch no file, so that the same
// code serves start-up, the colour setup's save command and the simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/shell/config.h"
#include "engine/ui/colours.h"

namespace htx {

constexpr size_t kConfigRecordsOffset = 48;
// The most save_configuration writes: header, fixed records, the longest
// setup string a count byte can give, the colour record.
constexpr size_t kConfigMaxWrittenBytes = kConfigRecordsOffset + 3 + 3 + 5 * 2 + 2 + 255 + 1 + kColourRecordBytes;

struct ConfigReadResult {
  bool accepted = false;      // the magic matched; records were read
  bool user_colours = false;  // a colour record filled the working tables
  bool read_to_end = false;   // no end record and no cut record stopped it
};

// Applies the records of `data` to `config` and the working tables of
// `colours`. Data whose magic does not match is ignored.
ConfigReadResult read_configuration_bytes(std::span<const uint8_t> data, ConfigState& config,
                                          ColourTable& colours);

// The file as save_configuration writes it: records 1, 7 to 13 and the colour
// record, no end record. `out` must hold kConfigMaxWrittenBytes; returns the
// byte count (0 when `out` is too small).
size_t write_configuration_bytes(const ConfigState& config, const ColourTable& colours,
                                 std::span<uint8_t> out);

// The same written over an existing file: the header and every record this
// program does not write stay byte for byte, each record it writes carries
// the values in force, and those the file lacked are added before its end
// record. `old` not a configuration file: the fresh file.
std::vector<uint8_t> update_configuration_bytes(std::span<const uint8_t> old, const ConfigState& config,
                                                const ColourTable& colours);

}  // namespace htx
