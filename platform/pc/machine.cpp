#include "platform/pc/machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pc/key_words.h"
#include "platform/pc/screen_view.h"

namespace htx::pc {

Machine::Machine(DisplayKind kind) { choose_display(*this, kind); }

void choose_display(Machine& m, DisplayKind kind) {
  m.display = kind;
  m.video_mode = display_answers(kind).start_mode;
  for (int i = 0; i < kVideoBytes; i += 2) {
    m.video_ram[i] = ' ';
    m.video_ram[i + 1] = 0x07;
  }
  m.cursor_row = m.cursor_col = 0;
  const bool mono = m.video_mode == 7;
  m.cursor_start = mono ? 11 : 6;
  m.cursor_end = mono ? 12 : 7;
}

uint16_t bios_key_poll(Machine& m) {
  if (m.key_queue.empty() && m.host && !m.input_ended) {
    m.host->idle(m);
    service_music(m);
  }
  if (m.key_queue.empty()) return 0;
  uint16_t key = m.key_queue.front();
  m.key_queue.pop_front();
  return key;
}

bool bios_key_ready(const Machine& m) { return !m.key_queue.empty(); }

MouseReading mouse_poll(Machine& m) {
  if (!m.mouse.changed && m.host && !m.input_ended) {
    m.host->idle(m);
    service_music(m);
  }
  const bool fresh = m.mouse.changed;
  m.mouse.changed = false;
  return {m.mouse.x, m.mouse.y, m.mouse.buttons, fresh};
}

void mouse_move(Machine& m, int x, int y) {
  const kit::MouseLimits& limits = m.graphics.mouse_limits;
  m.mouse.x = std::clamp(x, limits.min_x, limits.max_x);
  m.mouse.y = std::clamp(y, limits.min_y, limits.max_y);
}

bool pointer_in_screen(const Machine& m, PointerCell cell, int& x, int& y) {
  const ScreenView view = visible_screen(m);
  if (cell.col < 0 || cell.row < 0 || cell.col >= view.cols || cell.row >= view.rows) return false;
  if (view.graphics) {
    // The driver counts pixels there; a cell's report is its top-left pixel.
    x = cell.col * view.width / view.cols;
    y = cell.row * view.height / view.rows;
  } else {
    x = cell.col;
    y = cell.row;
  }
  return true;
}

void pointer_event(Machine& m, PointerCell cell, int buttons) {
  int x = 0;
  int y = 0;
  if (pointer_in_screen(m, cell, x, y)) pointer_event_at(m, x, y, buttons);
  else pointer_event_outside(m, buttons);
}

void pointer_event_at(Machine& m, int x, int y, int buttons) {
  mouse_move(m, x, y);
  m.mouse.buttons = buttons;
  m.mouse.changed = true;
}

void pointer_event_outside(Machine& m, int buttons) {
  // A button pressed on the screen and let go beside it is let go where
  // the pointer last was: a button held for ever would hold the program
  // (a held scroll arrow, a drag) with it.
  const int released = m.mouse.buttons & ~buttons;
  if (released == 0) return;
  m.mouse.buttons &= ~released;
  m.mouse.changed = true;
}

void bios_set_mode(Machine& m, int mode) {
  m.video_mode = mode;
  if (mode == 2 || mode == 3 || mode == 7) {
    for (int i = 0; i < kVideoBytes; i += 2) {
      m.video_ram[i] = ' ';
      m.video_ram[i + 1] = 0x07;
    }
    m.cursor_row = 0;
    m.cursor_col = 0;
  }
}

void bios_scroll(Machine& m, int lines, int top, int left, int bottom, int right,
                 uint8_t attr, bool up) {
  top = std::clamp(top, 0, kTextRows - 1);
  bottom = std::clamp(bottom, 0, kTextRows - 1);
  left = std::clamp(left, 0, kTextCols - 1);
  right = std::clamp(right, 0, kTextCols - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;  // 0 clears the window
  const size_t width_bytes = static_cast<size_t>(right - left + 1) * 2;
  auto row_at = [&](int row) { return m.video_ram.data() + row * kTextCols * 2 + left * 2; };
  if (up) {
    for (int row = top; row + lines <= bottom; ++row)
      std::memmove(row_at(row), row_at(row + lines), width_bytes);
  } else {
    for (int row = bottom; row - lines >= top; --row)
      std::memmove(row_at(row), row_at(row - lines), width_bytes);
  }
  const int first_blank = up ? bottom - lines + 1 : top;
  for (int row = first_blank; row < first_blank + lines; ++row) {
    uint8_t* cell = row_at(row);
    for (int col = left; col <= right; ++col, cell += 2) {
      cell[0] = ' ';
      cell[1] = attr;
    }
  }
}

void bios_set_cursor(Machine& m, int row, int col) {
  m.cursor_row = row;
  m.cursor_col = col;
}

void bios_set_cursor_shape(Machine& m, uint8_t start, uint8_t end) {
  m.cursor_start = start;
  m.cursor_end = end;
}

void bios_set_blink(Machine& m, bool blink) { m.blink = blink; }

bool cursor_shown(const Machine& m) {
  return (m.cursor_start & kCursorOff) == 0 && m.cursor_row >= 0 &&
         m.cursor_row < kTextRows && m.cursor_col >= 0 && m.cursor_col < kTextCols;
}

uint32_t clock_ticks(const Machine& m) { return m.ticks; }

bool wait_ticks(Machine& m, uint32_t ticks, bool key_ends) {
  bool key = false;
  if (!m.host || m.input_ended) m.ticks += ticks;
  else key = m.host->wait_ticks(m, ticks, key_ends);
  service_music(m);
  return key;
}

uint32_t ticks_to_ms(uint32_t ticks) {
  return static_cast<uint32_t>(std::lround(ticks * 1000.0 / kTicksPerSecond));
}

void speaker_beep(Machine& m, uint32_t hz, uint32_t ticks) {
  ++m.speaker.beeps;
  play_tone(m, hz, ticks_to_ms(ticks), ToneSource::speaker);
}

void play_tone(Machine& m, uint32_t hz, uint32_t ms, ToneSource source) {
  if (m.sound) m.sound->play(Tone{m.ticks, hz, ms, source});
}

void present(Machine& m) {
  if (m.host) m.host->present(m);
}

bool host_key(Machine& m, uint16_t key) {
  constexpr uint16_t kCtrlZ = key_of(KeyName::Z, kModCtrl);
  constexpr uint16_t kCtrlL = key_of(KeyName::L, kModCtrl);
  constexpr uint16_t kAltEnter = key_of(KeyName::Enter, kModAlt);
  if (key == kAltEnter) return m.host && m.host->toggle_fullscreen(m);
  if (key != kCtrlZ && key != kCtrlL) return false;
  if (m.host && key == kCtrlZ) m.host->stop_for_shell(m);
  if (m.host && key == kCtrlL) m.host->redraw(m);
  return true;
}

void set_title(Machine& m, std::string_view title) {
  if (m.host) m.host->set_title(title);
}

void console_write(Machine& m, std::string_view text) {
  if (m.host) m.host->console_write(text);
}

namespace {

void tell_observers(Machine& m, DisplayObserver::Moment moment) {
  for (DisplayObserver* observer : m.observers) observer->screen_settled(m, moment);
}

}  // namespace

void end_of_input(Machine& m) {
  if (m.input_ended) return;
  tell_observers(m, DisplayObserver::Moment::input_ended);
  m.input_ended = true;
}

void show_final_screen(Machine& m) {
  if (m.host) m.host->before_final_clear(m);
  tell_observers(m, DisplayObserver::Moment::final_screen);
}

int finish_run(Machine& m, int status) {
  tell_observers(m, DisplayObserver::Moment::final_screen);
  if (m.host_failed) status = 2;
  if (m.host) m.host->finish(m, status);
  return status;
}

}  // namespace htx::pc
