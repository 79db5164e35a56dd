#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/backends/headless/headless_host.h"
#include "platform/pc/machine.h"

namespace htx::headless {
namespace {

// Plays a program against a script: each op is one thing the program does
// ("k" key poll, "r" key ready, "m" mouse poll, "s" read the shift state,
// "wN" a wait of N ticks that a key ends, "WN" one that it does not), and the
// trace says what the program saw and the clock after it.
std::string play(const char* script, const char* ops) {
  std::vector<ScriptStep> steps;
  std::string error;
  if (!parse_script(script, steps, error)) return "parse error: " + error;
  pc::Machine machine;
  HeadlessHost host(std::move(steps));
  machine.host = &host;
  std::istringstream in(ops);
  std::string op;
  std::string trace;
  char buf[64];
  while (in >> op) {
    switch (op[0]) {
      case 'k': std::snprintf(buf, sizeof buf, "%04X", pc::bios_key_poll(machine)); break;
      case 'r': std::snprintf(buf, sizeof buf, "%s", pc::bios_key_ready(machine) ? "ready" : "none"); break;
      case 'm': {
        auto r = pc::mouse_poll(machine);
        std::snprintf(buf, sizeof buf, "%d,%d,%d", r.x, r.y, r.buttons);
        break;
      }
      case 's': std::snprintf(buf, sizeof buf, "s%02X", machine.shift_state); break;
      case 'w':
      case 'W': {
        const bool ended = pc::wait_ticks(machine, std::stoul(op.substr(1)), op[0] == 'w');
        std::snprintf(buf, sizeof buf, "%s", ended ? "keyed" : "timed");
        break;
      }
      default: return "bad op " + op;
    }
    trace += (trace.empty() ? "" : " ") + std::string(buf) + "@" + std::to_string(machine.ticks);
  }
  if (machine.input_ended) trace += " end";
  return trace;
}

struct TimingCase {
  const char* name;
  const char* script;
  const char* ops;
  const char* trace;
};

const TimingCase kTiming[] = {
    // A poll that finds nothing lets one tick pass, then takes one token.
    {"EmptyScriptEndsAtFirstPoll", "", "k", "0000@1 end"},
    {"KeyComesWithTheTickOfThePoll", "Enter", "k k", "1C0D@1 0000@2 end"},
    {"TokensComeOneAtATime", "A B", "k k k", "1E61@1 3062@2 0000@3 end"},
    {"TypedTextIsOneKeyAPoll", "\"ab\"", "k k", "1E61@1 3062@2"},
    {"ReadyNeitherIdlesNorTakesATokens", "A", "r r k", "none@0 none@0 1E61@1"},
    {"WaitTokenLetsTicksPass", "wait:10 A", "k k", "0000@11 1E61@12"},
    {"MousePollTakesKeysToo", "A", "m k", "0,0,0@1 1E61@1"},
    {"MoveIsSeenByTheNextMousePoll", "mouse:3,4", "k m", "0000@1 3,4,0@1"},
    // The press stays down until a mouse poll has seen it.
    {"ClickPressThenRelease", "click:5,6", "k m k m", "0000@1 5,6,1@1 0000@2 5,6,0@2"},
    {"ClickReleaseWaitsForAMousePoll", "click:5,6 A", "k k m k m",
     "0000@1 1E61@2 5,6,1@2 0000@3 5,6,0@3"},
    {"RightClickUsesButtonTwo", "rclick:1,1", "m m m", "1,1,2@1 1,1,0@2 1,1,0@3 end"},
    {"PressAndReleaseAreSeparateTokens", "press:2,2 release:3,3", "m m m",
     "2,2,1@1 3,3,0@2 3,3,0@3 end"},
    // Timed waits: at once to the end, or early when a key is next and ends it.
    {"TimedWaitRunsToItsEnd", "A", "W18 k", "timed@18 1E61@19"},
    {"KeyEndsAWaitAtItsFirstTick", "A", "w18 k", "keyed@1 1E61@1"},
    {"QueuedKeyEndsAWaitAtOnce", "A B", "m w18", "0,0,0@1 keyed@1"},
    {"MouseTokenDoesNotEndAWait", "mouse:1,1", "w18", "timed@18"},
    {"WaitTokenDoesNotEndAWait", "wait:5 A", "w18 k", "timed@18 0000@24"},
    // Modifiers are held while their key is pending, and let go after.
    {"PrefixHoldsItsModifierWhilePending", "Shift-Tab Ctrl-C", "s k s k s k s",
     "s00@0 0F00@1 s02@1 2E03@2 s04@2 0000@3 s00@3 end"},
    {"ShiftDownHoldsShiftAcrossKeys", "shift:down A shift:up B", "k k s k k s",
     "0000@1 1E61@2 s02@2 0000@3 3062@4 s00@4"},
    {"ScriptUsedUpEndsInput", "A", "k k k", "1E61@1 0000@2 0000@2 end"},
};

TEST(HeadlessTiming, ScriptsMeanOneThing) {
  for (const auto& c : kTiming) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(play(c.script, c.ops), c.trace);
  }
}

TEST(HeadlessTiming, LockBitsOutliveTheModifiersOfScriptedKeys) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(parse_script("Ctrl-C shift:down A shift:up", steps, error));
  pc::Machine machine;
  machine.shift_state = 0x60;  // Caps Lock and Num Lock on
  HeadlessHost host(std::move(steps));
  machine.host = &host;
  std::string seen;
  char buf[8];
  for (int i = 0; i < 5; ++i) {
    pc::bios_key_poll(machine);
    std::snprintf(buf, sizeof buf, "%02X ", machine.shift_state);
    seen += buf;
  }
  EXPECT_EQ(seen, "64 62 62 60 60 ");
}

TEST(HeadlessTiming, FullKeyBufferRefusesTheKeyWithABeep) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(parse_script("\"abcdefghijklmnopq\"", steps, error));
  pc::Machine machine;
  HeadlessHost host(std::move(steps));
  machine.host = &host;
  struct TickLog : pc::Sound {
    std::vector<uint32_t> ticks;
    void play(const pc::Tone& tone) override { ticks.push_back(tone.tick); }
  } sound;
  machine.sound = &sound;
  for (int i = 0; i < 17; ++i) pc::mouse_poll(machine);
  EXPECT_EQ(machine.key_queue.size(), 15u);
  EXPECT_EQ(machine.speaker.beeps, 2u);
  EXPECT_EQ(sound.ticks, (std::vector<uint32_t>{16, 17}));
}

}  // namespace
}  // namespace htx::headless
