// The printer settings: kept in the configuration file, edited by the print
// dialog, used by printing.
#pragma once

#include <cstdint>
#include <string>

namespace htx {

struct PrintSettings {
  uint16_t target = 1;        // the print flags word: bit 0 printer, clear = disk file
  uint16_t append_state = 0;  // bit 1: append to the print file without asking again
  uint16_t page_length = 66;
  uint16_t top_margin = 0;
  uint16_t bottom_margin = 0;
  uint16_t left_margin = 0;
  uint16_t page_delay = 0;    // seconds between pages
  std::string setup;          // printer setup string, up to 259 characters
  std::string file_name;      // print file, up to 259 characters

  bool operator==(const PrintSettings&) const = default;
};

}  // namespace htx
