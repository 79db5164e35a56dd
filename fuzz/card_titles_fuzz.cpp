// A card-title file as a document brings it: any text read into titles.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader/search/card_titles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto titles =
      htx::parse_card_titles(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const htx::CardTitle& t : titles)
    if (t.topic < 1 || t.topic > 9999 || t.card < 0 || t.card > 255 || t.title.empty()) __builtin_trap();
  return 0;
}
