#include "simulator/heap_report.h"

#include <malloc.h>
#include <sys/sysinfo.h>

#include <cstdint>

namespace htx {

std::string heap_report_text() {
  const struct mallinfo2 heap = mallinfo2();
  uint64_t system_free = 0;
  struct sysinfo info{};
  if (sysinfo(&info) == 0) system_free = uint64_t(info.freeram) * info.mem_unit;
  return "Free in the near heap: " + std::to_string(heap.fordblks) + " bytes; largest chunk " +
         std::to_string(heap.keepcost) + " bytes.  Far heap free: " + std::to_string(system_free) +
         " bytes.";
}

}  // namespace htx
