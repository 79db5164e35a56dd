// The summary lines of the terminal benchmark: the real reader against
// `less` on the same prose.
#pragma once

namespace htx::bench {

// Prints `terminal scroll BYTES bytes RATIO x less`, `terminal page BYTES
// bytes RATIO x full-redraw` and `startup first-frame US us RATIO x less`.
void print_reader_against_less();

}  // namespace htx::bench
