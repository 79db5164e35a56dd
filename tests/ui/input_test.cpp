#include "engine/ui/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/kit/graphics.h"
#include "support/engine_fixture.h"

namespace htx {
namespace {

using test::EngineFixture;

struct CursorKeyCase {
  const char* name;
  uint8_t scan;
  uint16_t keypad, numlock, grey;
};
void PrintTo(const CursorKeyCase& c, std::ostream* os) { *os << c.name; }

class CursorKey : public ::testing::TestWithParam<CursorKeyCase> {};

TEST_P(CursorKey, ThreeFormsAlike) {
  const CursorKeyCase& c = GetParam();
  EXPECT_TRUE(is_cursor_key(c.keypad, c.scan));
  EXPECT_TRUE(is_cursor_key(c.numlock, c.scan));
  EXPECT_TRUE(is_cursor_key(c.grey, c.scan));
  // Same scan code with another character, or another key's scan code.
  EXPECT_FALSE(is_cursor_key(static_cast<uint16_t>((c.scan << 8) | 'x'), c.scan));
  EXPECT_FALSE(is_cursor_key(c.keypad, c.scan == keys::kScanUp ? keys::kScanDown : keys::kScanUp));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKey,
    ::testing::Values(CursorKeyCase{"Home", keys::kScanHome, 0x4700, 0x4737, 0x47E0},
                      CursorKeyCase{"Up", keys::kScanUp, 0x4800, 0x4838, 0x48E0},
                      CursorKeyCase{"PgUp", keys::kScanPgUp, 0x4900, 0x4939, 0x49E0},
                      CursorKeyCase{"Left", keys::kScanLeft, 0x4B00, 0x4B34, 0x4BE0},
                      CursorKeyCase{"Right", keys::kScanRight, 0x4D00, 0x4D36, 0x4DE0},
                      CursorKeyCase{"End", keys::kScanEnd, 0x4F00, 0x4F31, 0x4FE0},
                      CursorKeyCase{"Down", keys::kScanDown, 0x5000, 0x5032, 0x50E0},
                      CursorKeyCase{"PgDn", keys::kScanPgDn, 0x5100, 0x5133, 0x51E0},
                      CursorKeyCase{"Ins", keys::kScanIns, 0x5200, 0x5230, 0x52E0},
                      CursorKeyCase{"Del", keys::kScanDel, 0x5300, 0x532E, 0x53E0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorKey, KeysOutsideTheCursorBlockAreNone) {
  EXPECT_FALSE(is_cursor_key(keys::kF1, 0x3B));
  EXPECT_FALSE(is_cursor_key(keys::kGreyMinus, 0x4A));
  EXPECT_FALSE(is_cursor_key(0x4C35, 0x4C));  // keypad 5 moves nothing
}

TEST(KeyPoll, EmptyQueueGivesZeroAndLetsOneTickPass) {
  EngineFixture f;
  f.host.events.push_back(test::WaitEvent{0});
  const uint32_t before = f.machine.ticks;
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_EQ(f.machine.ticks, before + 1);
  EXPECT_EQ(f.host.idles, 1);
}

TEST(KeyPoll, WaitingKeyComesWithoutIdling) {
  EngineFixture f;
  f.machine.key_queue.push_back(keys::kEsc);
  EXPECT_EQ(key_poll(f.ctx), keys::kEsc);
  EXPECT_EQ(f.host.idles, 0);
  EXPECT_EQ(f.machine.ticks, 0u);
}

TEST(KeyPoll, KeyArrivingWhileIdleIsReturnedByThatPoll) {
  EngineFixture f;
  f.keys({keys::kEnter, keys::kTab});
  EXPECT_EQ(key_poll(f.ctx), keys::kEnter);
  EXPECT_EQ(key_poll(f.ctx), keys::kTab);
}

TEST(KeyPoll, EndOfInputEndsTheRunInsteadOfPollingForever) {
  EngineFixture f;
  f.keys({keys::kEsc});
  EXPECT_EQ(key_poll(f.ctx), keys::kEsc);
  EXPECT_FALSE(run_ended(f.ctx));
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_TRUE(run_ended(f.ctx));
  // From then on nothing waits: no poll lets the host idle again.
  const int idles = f.host.idles;
  EXPECT_EQ(key_wait(f.ctx), 0);
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_EQ(f.host.idles, idles);
}

TEST(KeyPoll, EndOfInputGivesTheHostItsLastLookOnce) {
  struct LastLookHost : test::ScriptedHost {
    int looks = 0;
    void before_final_clear(pc::Machine&) override { ++looks; }
  } host;
  EngineFixture f;
  f.machine.host = &host;
  f.ctx.input.mouse_state = 1;
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_EQ(host.looks, 1);
  EXPECT_EQ(mouse_read(f.ctx).buttons, 0);
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_EQ(host.looks, 1);
}

TEST(KeyPoll, KeysLeftInTheQueueAreReadAfterInputEnded) {
  EngineFixture f;
  f.machine.input_ended = true;
  f.machine.key_queue = {keys::kF1, keys::kF10};
  EXPECT_EQ(key_poll(f.ctx), keys::kF1);
  EXPECT_EQ(key_poll(f.ctx), keys::kF10);
  EXPECT_FALSE(run_ended(f.ctx));
  EXPECT_EQ(key_poll(f.ctx), 0);
  EXPECT_TRUE(run_ended(f.ctx));
}

struct StandardKeyCase {
  const char* name;
  uint16_t enhanced;
  uint16_t standard;
};
void PrintTo(const StandardKeyCase& c, std::ostream* os) { *os << c.name; }

class OlderKeyboardServices : public ::testing::TestWithParam<StandardKeyCase> {};

TEST_P(OlderKeyboardServices, ReportKeysAsAnEightyFourKeyKeyboard) {
  const StandardKeyCase& c = GetParam();
  EngineFixture f;
  f.ctx.input.enhanced_keyboard = 0;
  f.machine.key_queue = {c.enhanced};
  EXPECT_EQ(key_poll(f.ctx), c.standard);
  f.ctx.input.enhanced_keyboard = 0x10;
  f.machine.key_queue = {c.enhanced};
  EXPECT_EQ(key_poll(f.ctx), c.enhanced);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OlderKeyboardServices,
    ::testing::Values(StandardKeyCase{"GreyUpIsKeypadUp", 0x48E0, 0x4800},
                      StandardKeyCase{"GreyDelIsKeypadDel", 0x53E0, 0x5300},
                      StandardKeyCase{"KeypadEnterIsEnter", keys::kKpEnter, keys::kEnter},
                      StandardKeyCase{"KeypadSlashIsSlash", 0xE02F, 0x352F},
                      StandardKeyCase{"F11IsNotReported", 0x8500, 0x0000},
                      StandardKeyCase{"AltF10Unchanged", 0x7100, 0x7100},
                      StandardKeyCase{"CtrlPgUpUnchanged", keys::kCtrlPgUp, keys::kCtrlPgUp},
                      StandardKeyCase{"AlphaE0CharacterUnchanged", 0x00E0, 0x00E0},
                      StandardKeyCase{"LetterUnchanged", 0x1E61, 0x1E61}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CtrlBreak, GuardInstalledAndRemoved) {
  EngineFixture f;
  kbd_init(f.ctx);
  EXPECT_TRUE(f.ctx.input.break_guard_installed);
  EXPECT_EQ(f.ctx.input.enhanced_keyboard, 0x10);
  kbd_done(f.ctx);
  EXPECT_FALSE(f.ctx.input.break_guard_installed);
}

TEST(CtrlBreak, DuringAWaitDoesNothing) {
  EngineFixture f;
  kbd_init(f.ctx);
  // Ctrl-Break leaves a zero word; Ctrl-C is the key 2E03h like any other.
  f.keys({0x0000, 0x0000, keys::kEsc});
  EXPECT_EQ(key_wait(f.ctx), keys::kEsc);
  f.keys({0x2E03});
  EXPECT_EQ(key_wait(f.ctx), 0x2E03);
}

struct ShiftCase {
  const char* name;
  uint8_t state;
  bool shift, ctrl, alt;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class ShiftState : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftState, BitsOfTheBiosShiftByte) {
  const ShiftCase& c = GetParam();
  EngineFixture f;
  f.machine.shift_state = c.state;
  EXPECT_EQ(shift_down(f.ctx), c.shift);
  EXPECT_EQ(ctrl_down(f.ctx), c.ctrl);
  EXPECT_EQ(alt_down(f.ctx), c.alt);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShiftState,
    ::testing::Values(ShiftCase{"None", 0x00, false, false, false},
                      ShiftCase{"RightShift", 0x01, true, false, false},
                      ShiftCase{"LeftShift", 0x02, true, false, false},
                      ShiftCase{"Ctrl", 0x04, false, true, false},
                      ShiftCase{"Alt", 0x08, false, false, true},
                      ShiftCase{"CtrlAltBothShifts", 0x0F, true, true, true},
                      // NumLock, CapsLock and the other toggles are not shifts.
                      ShiftCase{"LockToggles", 0xF0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyWait, ClickContinuesAfterTheRelease) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  f.mouse(10, 5, 1);
  f.mouse(10, 5, 0);
  f.keys({keys::kEsc});
  EXPECT_EQ(key_wait(f.ctx), keys::kClickWord);
  EXPECT_EQ(f.machine.mouse.buttons, 0);
  // The release was taken by the wait; the key after it is still to come.
  EXPECT_EQ(key_wait(f.ctx), keys::kEsc);
}

TEST(KeyWait, WithoutAMouseClicksAreNotSeen) {
  EngineFixture f;
  f.ctx.input.mouse_state = 0;
  f.mouse(10, 5, 1);
  f.mouse(10, 5, 0);
  f.keys({keys::kSpace});
  EXPECT_EQ(key_wait(f.ctx), keys::kSpace);
}

TEST(MouseWaitRelease, ReadsUntilNoButtonIsDown) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  f.machine.mouse.buttons = 3;
  f.mouse(11, 5, 3);
  f.mouse(12, 6, 1);
  f.mouse(12, 6, 0);
  f.keys({keys::kEnter});
  EXPECT_EQ(mouse_wait_release(f.ctx), Outcome::done);
  EXPECT_EQ(f.machine.mouse.buttons, 0);
  EXPECT_EQ(f.machine.mouse.x, 12);
  EXPECT_EQ(f.host.events.size(), 1u);  // the key is left for the next poll
}

TEST(MouseWaitRelease, ButtonHeldWhenInputEndsEndsTheRun) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  f.mouse(1, 1, 1);
  EXPECT_EQ(mouse_wait_release(f.ctx), Outcome::run_ended);
  EXPECT_TRUE(run_ended(f.ctx));
}

TEST(MouseWaitRelease, ButtonHeldWhenInputEndsWithKeysQueuedLeavesTheKeys) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  f.mouse(1, 1, 1);
  f.keys({keys::kEnter, keys::kEsc});
  // Both keys arrive while the button is held; then the input ends.
  EXPECT_EQ(mouse_wait_release(f.ctx), Outcome::done);
  EXPECT_EQ(key_poll(f.ctx), keys::kEnter);
}

TEST(MouseWaitRelease, WithoutAMouseReturnsAtOnce) {
  EngineFixture f;
  f.ctx.input.mouse_state = 0;
  f.machine.mouse.buttons = 1;
  EXPECT_EQ(mouse_wait_release(f.ctx), Outcome::done);
  EXPECT_EQ(f.host.idles, 0);
}

TEST(MouseRead, WithoutAMouseAllZero) {
  EngineFixture f;
  f.machine.mouse = {true, false, 30, 10, 1, true};
  f.ctx.input.mouse_state = 0;
  const MouseButtons r = mouse_read(f.ctx);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.buttons, 0);
}

TEST(MouseInit, WantedMouseBecomesPresentOrAbsent) {
  EngineFixture with;
  with.ctx.input.mouse_state = -1;
  EXPECT_TRUE(mouse_init(with.ctx));
  EXPECT_EQ(with.ctx.input.mouse_state, 1);

  EngineFixture without;
  without.machine.mouse.installed = false;
  without.ctx.input.mouse_state = -1;
  EXPECT_FALSE(mouse_init(without.ctx));
  EXPECT_EQ(without.ctx.input.mouse_state, 0);

  // Switched off on the command line: the driver is never asked.
  EngineFixture off;
  off.ctx.input.mouse_state = 0;
  EXPECT_FALSE(mouse_init(off.ctx));
  EXPECT_EQ(off.ctx.input.mouse_state, 0);
}

TEST(MouseShow, PointerVisibleOnlyWithAMouse) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  mouse_show(f.ctx, true);
  EXPECT_TRUE(f.machine.mouse.visible);
  mouse_show(f.ctx, false);
  EXPECT_FALSE(f.machine.mouse.visible);
  f.ctx.input.mouse_state = 0;
  mouse_show(f.ctx, true);
  EXPECT_FALSE(f.machine.mouse.visible);
}

struct ModeChangeCase {
  const char* name;
  int from_mode;
  int x, y;
  int to_mode;
  int expect_x, expect_y;
};
void PrintTo(const ModeChangeCase& c, std::ostream* os) { *os << c.name; }

class PointerAcrossModes : public ::testing::TestWithParam<ModeChangeCase> {};

// A mode change as the machine makes it: the kit's screen (and with it the
// mouse limits) and the BIOS mode number together.
void change_mode(EngineFixture& f, int mode) {
  kit::set_mode(f.machine.graphics, mode);
  f.machine.video_mode = mode;
}

TEST_P(PointerAcrossModes, KeepsTheSameScreenArea) {
  const ModeChangeCase& c = GetParam();
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  change_mode(f, c.from_mode);
  pc::mouse_move(f.machine, c.x, c.y);
  mouse_save_pos(f.ctx);
  change_mode(f, c.to_mode);
  pc::mouse_move(f.machine, 3, 2);  // the mode change put the pointer elsewhere
  mouse_restore_pos(f.ctx);
  EXPECT_EQ(f.machine.mouse.x, c.expect_x);
  EXPECT_EQ(f.machine.mouse.y, c.expect_y);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PointerAcrossModes,
    ::testing::Values(ModeChangeCase{"TextToVga", 3, 40, 12, 0x12, 319, 229},
                      ModeChangeCase{"TextCornerTo256Colour", 3, 79, 24, 0x13, 315, 191},
                      ModeChangeCase{"VgaToText", 0x12, 320, 240, 3, 40, 12},
                      ModeChangeCase{"VgaCornerToTextStaysOnScreen", 0x12, 639, 479, 3, 79, 24},
                      ModeChangeCase{"SameGraphicsModeKeepsPixels", 0x12, 101, 77, 0x12, 101, 77},
                      ModeChangeCase{"SameTextModeKeepsCell", 3, 17, 9, 3, 17, 9},
                      ModeChangeCase{"GraphicsToOtherGraphicsByCell", 0x13, 160, 100, 0x10, 319,
                                     167},
                      ModeChangeCase{"MonoTextToEga", 7, 0, 0, 0x10, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerAcrossModes, NothingWithoutAMouse) {
  EngineFixture f;
  f.ctx.input.mouse_state = 0;
  pc::mouse_move(f.machine, 40, 12);
  mouse_save_pos(f.ctx);
  f.machine.video_mode = 0x12;
  pc::mouse_move(f.machine, 3, 2);
  mouse_restore_pos(f.ctx);
  EXPECT_EQ(f.machine.mouse.x, 3);
  EXPECT_EQ(f.machine.mouse.y, 2);
}

TEST(PointerAcrossModes, SavingDoesNotSwallowAPendingClick) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  f.machine.mouse = {true, false, 5, 5, 1, true};
  mouse_save_pos(f.ctx);
  EXPECT_EQ(mouse_read(f.ctx).buttons, 1);
  EXPECT_EQ(f.host.idles, 0);
}

TEST(MouseMoved, ComparesWithTheRecordedPosition) {
  EngineFixture f;
  f.ctx.input.mouse_state = 1;
  pc::mouse_move(f.machine, 10, 10);
  EXPECT_FALSE(mouse_moved(f.ctx, 0));
  EXPECT_FALSE(mouse_moved(f.ctx, 1));
  pc::mouse_move(f.machine, 11, 10);
  EXPECT_TRUE(mouse_moved(f.ctx, 1));
  mouse_moved(f.ctx, 0);
  EXPECT_FALSE(mouse_moved(f.ctx, 1));
  f.ctx.input.mouse_state = 0;
  pc::mouse_move(f.machine, 50, 20);
  EXPECT_FALSE(mouse_moved(f.ctx, 1));
}

}  // namespace
}  // namespace htx
