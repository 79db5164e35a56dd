// Dialog descriptions built from outside bytes (an author's dialog comes
// out of the document) run with arbitrary keys and clicks: the engine must
// neither write outside the screen nor read outside its tables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/context.h"
#include "engine/ui/dialog.h"
#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t word() { return static_cast<uint16_t>(next() << 8 | next()); }
  bool empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Plays the rest of the bytes as keys and mouse events, one per idle.
class FuzzHost : public htx::pc::Host {
 public:
  explicit FuzzHost(Bytes& bytes) : bytes_(bytes) {}
  void idle(htx::pc::Machine& m) override {
    if (bytes_.empty() || ++events_ > 400) {
      m.input_ended = true;
      return;
    }
    const uint8_t kind = bytes_.next();
    if (kind < 0xC0) {
      m.key_queue.push_back(bytes_.word());
    } else {
      m.mouse.x = bytes_.next() % 80;
      m.mouse.y = bytes_.next() % 25;
      m.mouse.buttons = kind & 3;
      m.mouse.changed = true;
    }
  }
  bool wait_ticks(htx::pc::Machine& m, uint32_t ticks, bool) override {
    m.ticks += ticks;
    return false;
  }
  void present(const htx::pc::Machine&) override {}

 private:
  Bytes& bytes_;
  int events_ = 0;
};

constexpr int16_t kTexts[] = {0, 501, 502, 503, 504, 507, 511, 512, 508, 2000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  htx::pc::Machine machine;
  htx::dos::Dos dos(htx::dos::DriveMap{}, "/");
  htx::Context ctx(machine, dos);
  FuzzHost host(in);
  machine.host = &host;
  htx::colours_init(ctx, false);
  ctx.input.mouse_state = 1;

  const int items = in.next() % 12;
  std::vector<uint8_t> frame(4);
  for (uint8_t& edge : frame) edge = in.next();
  frame.push_back(in.next() % 25);
  frame.push_back(0);
  std::vector<int16_t> codes, labels;
  std::vector<uint8_t> pos, hot;
  for (int i = 0; i < items; ++i) {
    codes.push_back(static_cast<int16_t>(in.word() % 700) - 100);
    labels.push_back(kTexts[in.next() % std::size(kTexts)]);
    pos.push_back(in.next() % 25);
    pos.push_back(in.next() % 70);
    hot.push_back(in.next());
  }
  std::vector<uint8_t> hits{static_cast<uint8_t>(in.next() % 6)};
  for (int i = 0; i < hits[0] * 4; ++i) hits.push_back(in.next());
  std::vector<htx::DialogGroup> groups(in.next() % 4);
  std::vector<htx::DialogGroup*> group_ptrs;
  for (htx::DialogGroup& g : groups) {
    g.scroll_bar = in.next() & 1;
    g.top = in.next();
    g.left = in.next();
    g.bottom = in.next();
    g.right = in.next();
    g.title_col = in.next();
    g.title_text = in.next();
    g.current = in.next();
    for (int n = in.next() % 5; n > 0; --n)
      g.options.push_back({in.next(), in.next(), in.next(), in.next(), in.next()});
    group_ptrs.push_back(&g);
  }
  const std::vector<uint16_t> accel{in.word(), in.word(), in.word(), in.word(), 0};
  const std::vector<int16_t> group_texts(std::begin(kTexts), std::end(kTexts));

  htx::Dialog d;
  d.frame = frame;
  d.item_codes = codes;
  d.item_labels = labels;
  d.item_pos = pos;
  d.hot_letters = hot;
  d.mouse_hits = hits;
  d.groups = group_ptrs;
  d.group_texts = group_texts;
  d.accel_keys = accel;
  d.focus = items > 0 ? in.next() % items : 0;
  d.help_item = in.next();
  d.help_screen = static_cast<int16_t>(in.next() % 9);
  d.title = kTexts[in.next() % std::size(kTexts)];
  if (htx::dialog_open(ctx, d)) {
    // Once the bytes run out every run returns at once with its "run
    // ended" code.
    for (int run = 0; run < 8 && htx::dialog_run(ctx, d) != htx::kRunEnded; ++run) {
    }
    htx::dialog_close(ctx, d);
  }
  return 0;
}
