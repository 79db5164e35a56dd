#include <gtest/gtest.h>

#include <string>

#include "engine/run/shutdown.h"
#include "engine/ui/messages.h"
#include "support/engine_fixture.h"

namespace htx {
namespace {

using test::EngineFixture;

// Keeps a copy of the screen at the first idle, when the box is drawn and
// waiting, then presses Enter.
class SnapshotHost : public pc::Host {
 public:
  std::array<uint8_t, pc::kVideoBytes> shot{};

  void idle(pc::Machine& m) override {
    ++m.ticks;
    if (taken_) return;
    shot = m.video_ram;
    taken_ = true;
    m.key_queue.push_back(keys::kEnter);
  }
  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool) override {
    m.ticks += ticks;
    return false;
  }
  void present(const pc::Machine&) override {}

 private:
  bool taken_ = false;
};

// A VGA colour display with the default colours: Message text 4F, border
// 47, hilite 4A.
class MessageBox : public testing::Test {
 protected:
  MessageBox() {
    detect_display(f.ctx);
    colours_init(f.ctx, false);
    f.ctx.input.mouse_state = 1;
    // A screen to come back to: letters in attribute 1E, cursor at 4,5.
    for (int i = 0; i < pc::kVideoBytes; i += 2) {
      f.machine.video_ram[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
      f.machine.video_ram[i + 1] = 0x1E;
    }
    set_cursor(f.ctx, 4, 5);
  }

  std::string row_text(int row, int col, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text.push_back(static_cast<char>(f.char_at(row, col + i)));
    return text;
  }

  EngineFixture f;
};

TEST_F(MessageBox, OneLineBoxStandsOnRowsSevenToTwelve) {
  const auto before = f.machine.video_ram;
  SnapshotHost host;
  f.machine.host = &host;
  const std::array<uint8_t, pc::kVideoBytes>& shown = host.shot;

  EXPECT_EQ(msg_box(f.ctx, 19, {}), Outcome::done);  // "No index file was provided", 26 characters

  auto char_at = [&](int row, int col) { return shown[(row * 80 + col) * 2]; };
  auto attr_at = [&](int row, int col) { return shown[(row * 80 + col) * 2 + 1]; };
  EXPECT_EQ(char_at(7, 8), 0xC9);
  EXPECT_EQ(char_at(7, 71), 0xBB);
  EXPECT_EQ(char_at(12, 8), 0xC8);
  EXPECT_EQ(char_at(12, 71), 0xBC);
  EXPECT_EQ(char_at(9, 8), 0xBA);
  EXPECT_EQ(attr_at(7, 8), 0x47);
  const int left = (79 - 26) / 2;
  std::string line;
  for (int col = left; col < left + 26; ++col) line.push_back(static_cast<char>(char_at(9, col)));
  EXPECT_EQ(line, "No index file was provided");
  EXPECT_EQ(attr_at(9, left), 0x4F);
  EXPECT_EQ(char_at(9, left - 1), ' ');
  EXPECT_EQ(attr_at(10, 40), 0x4F);  // the interior is cleared in the text colour
  // "~Okay": the tilde is not drawn, O is the hot letter.
  EXPECT_EQ(char_at(11, 60), 'O');
  EXPECT_EQ(attr_at(11, 60), 0x4A);
  EXPECT_EQ(char_at(11, 61), 'k');
  EXPECT_EQ(attr_at(11, 61), 0x4F);
  // Shadow one row below and two columns right; nothing beyond it.
  EXPECT_EQ(attr_at(13, 10), 0x00);
  EXPECT_EQ(attr_at(13, 73), 0x00);
  EXPECT_EQ(attr_at(8, 72), 0x00);
  EXPECT_EQ(attr_at(8, 73), 0x00);
  EXPECT_EQ(attr_at(7, 72), 0x1E);
  EXPECT_EQ(attr_at(13, 9), 0x1E);
  EXPECT_EQ(attr_at(14, 40), 0x1E);
  // Closed: the screen and the cursor are as they were.
  EXPECT_EQ(f.machine.video_ram, before);
  EXPECT_EQ(f.machine.cursor_row, 4);
  EXPECT_EQ(f.machine.cursor_col, 5);
}

struct CloseCase {
  const char* name;
  std::vector<test::InputEvent> events;
  bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxClose : public MessageBox, public testing::WithParamInterface<CloseCase> {};

TEST_P(MessageBoxClose, OnlyEnterAndClicksCloseIt) {
  for (const test::InputEvent& event : GetParam().events) f.host.events.push_back(event);
  // Run ended: the script ran out with the box still open.
  const bool ended = msg_box(f.ctx, 1, {}) == Outcome::run_ended;
  EXPECT_EQ(!ended, GetParam().closes);
  if (GetParam().closes) {
    EXPECT_TRUE(f.host.events.empty());
    EXPECT_EQ(f.machine.mouse.buttons, 0);  // a click is waited out to its release
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxClose,
    testing::Values(
        CloseCase{"Enter", {test::KeyEvent{keys::kEnter}}, true},
        CloseCase{"KeypadEnter", {test::KeyEvent{keys::kKpEnter}}, true},
        CloseCase{"EscIsIgnored", {test::KeyEvent{keys::kEsc}}, false},
        CloseCase{"OtherKeysAreIgnored",
                  {test::KeyEvent{keys::kSpace}, test::KeyEvent{keys::kCtrlEnter}, test::KeyEvent{0x1579}},
                  false},
        CloseCase{"EscThenEnter", {test::KeyEvent{keys::kEsc}, test::KeyEvent{keys::kEnter}}, true},
        CloseCase{"LeftClick", {test::MouseEvent{3, 3, 1}, test::MouseEvent{3, 3, 0}}, true},
        CloseCase{"RightClick", {test::MouseEvent{70, 20, 2}, test::MouseEvent{70, 20, 0}}, true},
        CloseCase{"MovingIsNotAClick", {test::MouseEvent{10, 10, 0}, test::MouseEvent{20, 12, 0}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(MessageBox, WithoutAMouseAClickDoesNothing) {
  f.ctx.input.mouse_state = 0;
  f.mouse(3, 3, 1);
  f.mouse(3, 3, 0);
  EXPECT_EQ(msg_box(f.ctx, 1, {}), Outcome::run_ended);
}

TEST_F(MessageBox, LinesAndButtonMoveDownWithTheLineCount) {
  // Two lines: rows 9 and 10, "~Okay" on row 12, bottom on 13.
  f.ctx.current_file_name = std::string(45, 'X');
  SnapshotHost host;
  f.machine.host = &host;
  EXPECT_EQ(msg_box(f.ctx, 4, {}), Outcome::done);  // "Unable to find" breaks before a 45-character name
  auto char_at = [&](int row, int col) { return host.shot[(row * 80 + col) * 2]; };
  EXPECT_EQ(char_at(13, 8), 0xC8);
  EXPECT_EQ(char_at(12, 8), 0xBA);
  EXPECT_EQ(char_at(12, 60), 'O');
  const int left = (79 - 45) / 2;
  EXPECT_EQ(char_at(9, left), 'U');
  EXPECT_EQ(char_at(10, left), 'X');
}

TEST_F(MessageBox, SimulatorUsesItsOwnOkayText) {
  f.ctx.messages.catalogue = &simulator_catalogue();
  f.keys({keys::kEnter});
  EXPECT_EQ(msg_box(f.ctx, 6, {}), Outcome::done);
  EXPECT_EQ(f.ctx.messages.composed.lines, std::vector<std::string>{"Nothing to do!"});
}

TEST_F(MessageBox, FatalErrorReportsOnceAndEndsWithStatusOne) {
  f.keys({keys::kEnter});
  fatal_error(f.ctx, "free list damaged");
  EXPECT_FALSE(run_ended(f.ctx));  // the box was closed with Enter
  EXPECT_EQ(end_run(f.ctx), 1);
}

TEST_F(MessageBox, FatalErrorLeavesTheReportedMark) {
  f.keys({keys::kEnter});
  f.machine.video_mode = 0x12;  // a picture card was showing
  fatal_error(f.ctx, "free list damaged");
  EXPECT_EQ(f.ctx.last_error, -1);
  EXPECT_EQ(f.ctx.messages.composed.text,
            "Please report the following error to Quillmere at " + std::string(support_phone()) +
                ": free list damaged");
  EXPECT_EQ(f.machine.video_mode, f.ctx.screen.text_mode);
  // A second report while ending shows nothing more.
  f.ctx.messages.composed = {};
  fatal_error(f.ctx, "again");
  EXPECT_TRUE(f.ctx.messages.composed.text.empty());
}

}  // namespace
}  // namespace htx
