// Alt-Enter belongs to the host when the program has no use for it: a window
// goes full screen and back; where there is no such thing the key stays the
// program's (a document's hot area that claims Alt-Enter is asked first, by
// the reading loop, before the host is).
#include <gtest/gtest.h>

#include "platform/pc/key_words.h"
#include "platform/pc/machine.h"

namespace htx::pc {
namespace {

class FullscreenHost : public Host {
 public:
  explicit FullscreenHost(bool can) : can_(can) {}
  void idle(Machine&) override {}
  bool wait_ticks(Machine&, uint32_t, bool) override { return false; }
  void present(const Machine&) override {}
  bool toggle_fullscreen(Machine&) override {
    if (can_) ++toggles;
    return can_;
  }
  int toggles = 0;

 private:
  bool can_;
};

TEST(FullscreenKey, AltEnterTogglesAWindowAndIsNoHostKeyElsewhere) {
  const uint16_t alt_enter = key_of(KeyName::Enter, kModAlt);
  ASSERT_EQ(alt_enter, 0x1C00);
  Machine m;
  FullscreenHost window(true);
  m.host = &window;
  EXPECT_TRUE(host_key(m, alt_enter));
  EXPECT_TRUE(host_key(m, alt_enter));
  EXPECT_EQ(window.toggles, 2);
  EXPECT_FALSE(host_key(m, key_of(KeyName::Enter)));  // plain Enter is the program's
  EXPECT_EQ(window.toggles, 2);

  FullscreenHost terminal(false);
  m.host = &terminal;
  EXPECT_FALSE(host_key(m, alt_enter));
  m.host = nullptr;
  EXPECT_FALSE(host_key(m, alt_enter));
}

}  // namespace
}  // namespace htx::pc
