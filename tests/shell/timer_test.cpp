#include "engine/shell/timer.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "support/headless_run.h"

namespace htx {
namespace {

constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kLetterA = 0x1E61;

// A virtual clock like the headless one, with at most one key or one click
// that arrives when the clock reaches its tick.
class ClockHost : public pc::Host {
 public:
  std::optional<uint32_t> key_at;
  uint16_t key = kLetterA;
  std::optional<uint32_t> click_at;
  int waits = 0;

  void idle(pc::Machine& m) override {
    ++m.ticks;
    arrive(m);
    if (m.mouse.buttons && click_at && m.ticks > *click_at + 1) {
      m.mouse.buttons = 0;  // released a tick later
      m.mouse.changed = true;
    }
  }
  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool key_ends) override {
    ++waits;
    for (uint32_t i = 0; i < ticks; ++i) {
      ++m.ticks;
      arrive(m);
      if (key_ends && !m.key_queue.empty()) return true;
      if (m.mouse.changed) return false;
    }
    return false;
  }
  void present(const pc::Machine&) override {}

 private:
  void arrive(pc::Machine& m) {
    if (key_at && m.ticks == *key_at) m.key_queue.push_back(key);
    if (click_at && m.ticks == *click_at) {
      m.mouse.buttons = 1;
      m.mouse.changed = true;
    }
  }
};

class TimedWait : public testing::Test {
 protected:
  TimedWait() { machine.host = &host; }
  pc::Machine machine;
  ClockHost host;
};

struct WaitCase {
  const char* name;
  uint32_t count;
  bool mouse;
  std::optional<uint32_t> key_at;
  std::optional<uint32_t> click_at;
  bool cut;
  uint32_t ends_at;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class TimedWaits : public TimedWait, public testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWaits, EndOnTimeOrEarlyOnAKeyOrClick) {
  const WaitCase& c = GetParam();
  host.key_at = c.key_at;
  host.click_at = c.click_at;
  EXPECT_EQ(timed_wait(machine, c.count, c.mouse), c.cut);
  EXPECT_EQ(machine.ticks, c.ends_at);
  EXPECT_TRUE(machine.key_queue.empty());  // the key that ended it is used up
  EXPECT_EQ(machine.mouse.buttons, 0);     // a click is waited out to its release
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TimedWaits,
    testing::Values(WaitCase{"ZeroReturnsAtOnce", 0, false, std::nullopt, std::nullopt, false, 0},
                    WaitCase{"OneSecondRunsItsEighteenTicks", 18, false, std::nullopt, std::nullopt, false, 18},
                    WaitCase{"TwoSecondsEndEarlyOnAKey", 36, false, 5, std::nullopt, true, 5},
                    WaitCase{"KeyAfterTheEndIsLeftAlone", 18, false, 30, std::nullopt, false, 18},
                    WaitCase{"WithAMouseTheTicksStillAddUp", 18, true, std::nullopt, std::nullopt, false, 18},
                    WaitCase{"ClickEndsItAfterItsRelease", 36, true, std::nullopt, 7, true, 9},
                    WaitCase{"KeyEndsItWithAMouseToo", 36, true, 11, std::nullopt, true, 11}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimedWait, KeysWaitingBeforeAreDiscarded) {
  machine.key_queue = {kLetterA, kEsc};
  EXPECT_FALSE(timed_wait(machine, 18, false));
  EXPECT_EQ(machine.ticks, 18u);
  EXPECT_TRUE(machine.key_queue.empty());
}

TEST_F(TimedWait, WaitSleepsOnTheHostInsteadOfPolling) {
  timed_wait(machine, 36, false);
  EXPECT_EQ(host.waits, 1);  // one wait for the whole pause, not a busy loop
}

TEST_F(TimedWait, CountdownWaitsOnlyForWhatIsLeft) {
  TimerState timer;
  start_countdown(machine, timer, 18);
  EXPECT_TRUE(timer.countdown_running);
  machine.ticks += 5;  // the caller's own work takes time
  EXPECT_FALSE(finish_countdown(machine, timer));
  EXPECT_EQ(machine.ticks, 18u);
  EXPECT_FALSE(timer.countdown_running);

  start_countdown(machine, timer, 4);
  machine.ticks += 10;  // already over: no wait at all
  const int waits = host.waits;
  EXPECT_FALSE(finish_countdown(machine, timer));
  EXPECT_EQ(host.waits, waits);
}

TEST_F(TimedWait, CountdownEndsEarlyOnEscOnly) {
  TimerState timer;
  host.key_at = 6;
  start_countdown(machine, timer, 18);
  EXPECT_FALSE(finish_countdown(machine, timer));  // a letter does not shorten it
  EXPECT_EQ(machine.ticks, 18u);

  host.key_at = 24;
  host.key = kEsc;
  start_countdown(machine, timer, 18);
  EXPECT_TRUE(finish_countdown(machine, timer));
  EXPECT_EQ(machine.ticks, 24u);
}

TEST(Beep, SoundsFiftyFiveHertzForTwoTicks) {
  pc::Machine machine;
  ClockHost host;
  machine.host = &host;
  struct Heard : pc::Sound {
    std::vector<pc::Tone> tones;
    void play(const pc::Tone& tone) override { tones.push_back(tone); }
  } sound;
  machine.sound = &sound;
  sound_beep(machine);
  sound_beep(machine);
  EXPECT_EQ(machine.speaker.beeps, 2u);
  ASSERT_EQ(sound.tones.size(), 2u);
  // Two ticks of 1/18.2 s: 110 ms; the second starts when the first ends.
  EXPECT_EQ(sound.tones[1].hz, 55u);
  EXPECT_EQ(sound.tones[1].ms, 110u);
  EXPECT_EQ(sound.tones[1].tick, 2u);
  EXPECT_EQ(machine.ticks, 4u);
  EXPECT_EQ(machine.speaker.frequency, 0);
}

TEST(TimedWaitHeadless, VirtualClockEndsOnTimeOrAtTheFirstTickOfAKey) {
  struct Case {
    const char* script;
    uint32_t count;
    WaitEnd end;
    uint32_t ticks;
  };
  for (const Case& c : {Case{"", 18, WaitEnd::elapsed, 18}, Case{"\"x\"", 36, WaitEnd::cut_short, 1}}) {
    test::HeadlessRun run(c.script);
    WaitEnd end = WaitEnd::run_ended;
    run.run([&](Context& ctx) { end = wait_ticks(ctx, c.count); });
    EXPECT_EQ(end, c.end) << c.script;
    EXPECT_EQ(run.machine.ticks, c.ticks) << c.script;
    EXPECT_TRUE(run.machine.key_queue.empty()) << c.script;
  }
}

// Once the run has ended no wait waits: the clock stands still and the
// caller is told at once.
TEST(TimedWaitHeadless, WaitsAfterTheRunEndedReturnAtOnce) {
  test::HeadlessRun run("");
  run.run([](Context& ctx) {
    EXPECT_EQ(key_poll(ctx), 0);
    ASSERT_TRUE(run_ended(ctx));
    const uint32_t ticks = ctx.machine.ticks;
    EXPECT_EQ(wait_ticks(ctx, 18), WaitEnd::run_ended);
    start_tick_countdown(ctx, 18);
    EXPECT_EQ(finish_tick_countdown(ctx), WaitEnd::run_ended);
    EXPECT_FALSE(ctx.timer.countdown_running);
    EXPECT_EQ(ctx.machine.ticks, ticks);
  });
}

}  // namespace
}  // namespace htx
