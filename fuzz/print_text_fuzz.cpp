// What printing makes of outside bytes: the printer setup string (from the
// configuration file or typed) and a card line as a document brings it,
// printed whole and cut to a marked block whose columns come from the
// first bytes.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/ui/colours.h"
#include "engine/ui/print_text.h"
#include "fuzz/support/fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htx;
  if (size < 3) return 0;
  static fuzz::FuzzContext run;
  static Context* ctx = [] {
    colours_init(run.ctx, false);
    create_document_state(run.ctx, kReaderMode);
    return &run.ctx;
  }();
  const int from = int(data[0]) - 20, to = data[1] == 0xFF ? INT_MAX : int(data[1]) - 20;
  const size_t split = data[2] % (size - 2);
  const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::string_view setup = rest.substr(0, split);
  (void)setup_string_bytes(setup);
  const std::string_view line = rest.substr(std::min(split, rest.size()));
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  std::string out;
  print_line(*ctx, bytes, out);
  print_line(*ctx, bytes, out, {from, to});
  if (out.size() < 4 || out.compare(out.size() - 2, 2, "\r\n") != 0) __builtin_trap();
  return 0;
}
