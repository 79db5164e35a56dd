// The terminal's size, and asking it to grow to the PC's 80 x 25: most
// emulators open at 80 x 24, and many honour the window-size request
// (XTWINOPS 8) that makes the one missing line appear.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace htx::term {

struct TermSize {
  int cols = 0;
  int rows = 0;
  bool operator==(const TermSize&) const = default;
};

// Null when the size cannot be read (not a terminal, or it says 0 x 0).
std::optional<TermSize> read_size(int fd);

bool fits_the_pc(TermSize size);

// The request that grows a terminal to at least 80 x 25, keeping what it
// has beyond that.
std::string grow_request(TermSize now);

// Waits up to `limit` for the size to differ from `before`; the size then.
std::optional<TermSize> wait_for_new_size(int fd, TermSize before, std::chrono::milliseconds limit);

}  // namespace htx::term
