// The heap report of F12: how much memory the simulator still has, for the
// author who wonders whether a large project will fit.
#pragma once

#include <string>

namespace htx {

// "Free in the near heap: N bytes; largest chunk M bytes.  Far heap free:
// F bytes." N is what the allocator holds free, M the free space at the top
// of its heap (the largest piece it can hand out without asking the system),
// F the memory the system can still give.
std::string heap_report_text();

}  // namespace htx
