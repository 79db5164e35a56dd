// Action blocks from outside bytes (a document's action block as stored:
// its encoding byte, then plain, chained or compressed data) run through
// the interpreter with arbitrary keys and clicks. The interpreter must
// neither read outside the block nor write outside the screen, and every
// run must end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/action_blocks.h"
#include "engine/actions/interpreter.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"

namespace {

struct WaitsForEver {};

// Plays bytes as keys and mouse events, one per idle.
class FuzzHost : public htx::pc::Host {
 public:
  FuzzHost(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void idle(htx::pc::Machine& m) override {
    if (pos_ + 3 > size_ || ++events_ > 300) {
      htx::pc::end_of_input(m);
      return;
    }
    const uint8_t kind = data_[pos_++];
    const uint8_t a = data_[pos_++], b = data_[pos_++];
    if (kind < 0xC0) {
      m.key_queue.push_back(static_cast<uint16_t>(a << 8 | b));
    } else {
      m.mouse.x = a % 80;
      m.mouse.y = b % 25;
      m.mouse.buttons = kind & 3;
      m.mouse.changed = true;
    }
  }
  // A list may wait in a loop for as long as the author wants (an endless
  // slide show): the waits are cut short here, with the input.
  bool wait_ticks(htx::pc::Machine& m, uint32_t ticks, bool) override {
    if (++waits_ > 5000) throw WaitsForEver{};
    m.ticks += ticks;
    return false;
  }
  void present(const htx::pc::Machine&) override {}

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int events_ = 0;
  int waits_ = 0;
};

}  // namespace

// Input: one byte E, then the stored block, then E * 3 bytes of events.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t events = size_t(data[0]) * 3;
  if (events > size - 1) return 0;
  const uint8_t* stored = data + 1;
  const size_t stored_size = size - 1 - events;

  // Files the lists name are looked up in an empty directory.
  static htx::test::TempDir files;
  htx::pc::Machine machine;
  htx::dos::Dos dos(htx::dos::DriveMap{{'C', files.path()}}, files.path());
  htx::Context ctx(machine, dos);
  FuzzHost host(stored + stored_size, events);
  machine.host = &host;
  ctx.buffers.allocate();
  htx::colours_init(ctx, false);
  ctx.input.mouse_state = 1;
  ctx.actions.programs = htx::ProgramPolicy::no;
  if (!htx::create_document_state(ctx, htx::kReaderMode)) return 0;
  htx::DocumentState& doc = *ctx.document;
  doc.card_type = 1;
  doc.start_ref = {1, 0};

  std::vector<uint8_t> block(htx::kActionBlockBytes);
  const int length = htx::decode_action_block(ctx, {stored, stored_size}, block);
  if (length >= 0) {
    // Every list of the block is run in turn, as an action link would.
    try {
      size_t pos = 0;
      for (int lists = 0; lists < 16 && size_t(length) - pos >= htx::kListHeaderBytes; ++lists) {
        const uint8_t* list = block.data() + pos;
        const size_t list_length = size_t(list[4]) << 8 | list[5];
        htx::ActionList found;
        found.bytes = std::span<const uint8_t>(list, std::min(std::max(list_length, htx::kListHeaderBytes),
                                                              size_t(length) - pos));
        htx::CardRef target;
        htx::run_found_list(ctx, found, target);
        ctx.last_error = 0;
        if (list_length < htx::kListHeaderBytes) break;
        pos += std::min(list_length, size_t(length) - pos);
      }
    } catch (const WaitsForEver&) {
    }
  }
  htx::destroy_document_state(ctx);
  return 0;
}
