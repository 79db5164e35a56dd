// Bytes from the terminal are outside input: whatever arrives, in whatever
// pieces, decoding ends with nothing held back and only sound events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/backends/terminal/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t cut = data[0] % size;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  htx::term::InputDecoder decoder(data[0] & 0x80 ? 0x08 : 0x7F);
  std::vector<htx::term::InputEvent> events;
  decoder.feed(bytes.substr(0, cut), events);
  decoder.feed(bytes.substr(cut < bytes.size() ? cut : bytes.size()), events);
  decoder.flush(events);
  if (decoder.pending()) std::abort();
  for (const auto& e : events) {
    if (e.kind == htx::term::InputEvent::Kind::key && e.word == 0 && e.shift == 0) {
      // 0300h (Ctrl-2) is the only word with a zero character and a nonzero
      // scan code; a word of 0 would read as "no key" to the program.
      std::abort();
    }
    if (e.kind == htx::term::InputEvent::Kind::mouse && (e.col < 0 || e.row < 0 || e.buttons < 0 || e.buttons > 7))
      std::abort();
  }
  return 0;
}
