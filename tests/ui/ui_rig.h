// A run for the dialog, help and menu tests: the engine fixture with the
// default colours, a mouse, and a host that can take a picture of the
// screen at a chosen point of the input (while a box is still open).
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "platform/backends/screen_dump.h"
#include "support/engine_fixture.h"

namespace htx::test {

// Never delivered: marks where the host takes a picture.
constexpr uint16_t kSnapshotMark = 0xFFFE;

class SnapshotHost : public ScriptedHost {
 public:
  std::vector<std::array<uint8_t, pc::kVideoBytes>> screens;
  std::vector<std::string> dumps;

  void idle(pc::Machine& machine) override {
    while (!events.empty()) {
      const auto* key = std::get_if<KeyEvent>(&events.front());
      if (key == nullptr || key->key != kSnapshotMark) break;
      events.pop_front();
      screens.push_back(machine.video_ram);
      dumps.push_back(screen_dump_text(machine));
    }
    ScriptedHost::idle(machine);
  }
};

namespace key {
constexpr uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kKpEnter = 0xE00D, kTab = 0x0F09,
                   kShiftTab = 0x0F00, kSpace = 0x3920, kBackspace = 0x0E08, kF1 = 0x3B00,
                   kF5 = 0x3F00, kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00,
                   kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100, kIns = 0x5200,
                   kDel = 0x5300, kGreyPgDn = 0x51E0, kKpUp = 0x4838, kCtrlEnter = 0x1C0A,
                   kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600;
}  // namespace key

// The BIOS word of a typed character on a US keyboard (letters, digits and
// the few signs the tests use).
inline uint16_t typed(char c) {
  static const char* const kRows[] = {"1234567890-=", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const uint8_t kFirstScan[] = {0x02, 0x10, 0x1E, 0x2C};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (c == '+') return 0x0D2B;
  if (c == '_') return 0x0C5F;
  if (c == ' ') return 0x3920;
  for (int r = 0; r < 4; ++r)
    for (int i = 0; kRows[r][i] != 0; ++i)
      if (kRows[r][i] == lower) return static_cast<uint16_t>(((kFirstScan[r] + i) << 8) | uint8_t(c));
  return static_cast<uint8_t>(c);
}

class UiRig : public EngineFixture {
 public:
  SnapshotHost snap_host;

  UiRig() {
    machine.host = &snap_host;
    colours_init(ctx, false);
    ctx.input.mouse_state = 1;
    ctx.buffers.allocate();
  }

  // An open document with these header flags words B and C.
  void document_flags(uint16_t flags_b, uint16_t flags_c) {
    if (!ctx.document) ctx.document = std::make_unique<DocumentState>();
    ctx.document->doc_flags_b = flags_b;
    ctx.document->doc_flags_c = flags_c;
  }

  void press(std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) snap_host.events.push_back(KeyEvent{w});
  }
  void type(std::string_view text) {
    for (char c : text) snap_host.events.push_back(KeyEvent{typed(c)});
  }
  void click(int col, int row, int buttons = 1) {
    snap_host.events.push_back(MouseEvent{col, row, buttons});
    snap_host.events.push_back(MouseEvent{col, row, 0});
  }
  void right_click(int col, int row) { click(col, row, 2); }
  void snapshot() { snap_host.events.push_back(KeyEvent{kSnapshotMark}); }

  uint16_t slot(int s) const { return colour(ctx, s); }
  uint8_t slot_attr(int s) const { return static_cast<uint8_t>(colour(ctx, s) >> 8); }

  std::string text(int row, int col, int length) const { return text_of(machine.video_ram, row, col, length); }
  std::string shot_text(size_t shot, int row, int col, int length) const {
    return text_of(snap_host.screens.at(shot), row, col, length);
  }
  uint8_t shot_attr(size_t shot, int row, int col) const {
    return snap_host.screens.at(shot)[row * 160 + col * 2 + 1];
  }

  static std::string text_of(const std::array<uint8_t, pc::kVideoBytes>& screen, int row, int col,
                             int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(screen[row * 160 + (col + i) * 2]));
    return s;
  }

  // Fills the screen with a pattern so that what a box restores shows.
  void pattern() {
    for (int i = 0; i < pc::kVideoBytes; i += 2) {
      machine.video_ram[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
      machine.video_ram[i + 1] = 0x1E;
    }
  }
};

}  // namespace htx::test
