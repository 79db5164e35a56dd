#include "platform/backends/headless/headless_host.h"

#include <utility>

#include "platform/backends/screen_dump.h"
#include "platform/pc/machine.h"

namespace htx::headless {
namespace {

// The BIOS keyboard buffer holds 15 keys; one more is refused with a beep.
constexpr size_t kKeyBufferKeys = 15;
// The beep the BIOS gives for it: a short high tone.
constexpr uint32_t kBufferFullHz = 1000;
constexpr uint32_t kBufferFullTicks = 2;

// The script holds and lets go of Shift, Ctrl and Alt only; the lock bits
// of the same BIOS byte (Insert, Caps, Num, Scroll) keep their state.
constexpr uint8_t kModifierBits = 0x0F;

void set_modifiers(pc::Machine& machine, uint8_t bits) {
  machine.shift_state = static_cast<uint8_t>((machine.shift_state & ~kModifierBits) | bits);
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

void HeadlessHost::idle(pc::Machine& machine) {
  ++machine.ticks;
  // The key a prefix belonged to has been read: its modifiers are let go.
  if (machine.key_queue.empty()) set_modifiers(machine, held_shift_);
  // A click's release waits until a mouse poll has seen the press.
  if (release_pending_ && (!machine.mouse.changed || next_ >= steps_.size())) {
    release_button(machine);
    return;
  }
  if (next_ >= steps_.size()) {
    pc::end_of_input(machine);
    return;
  }
  take_step(machine, steps_[next_++]);
}

bool HeadlessHost::wait_ticks(pc::Machine& machine, uint32_t ticks, bool key_ends) {
  if (key_ends && !machine.key_queue.empty()) return true;
  if (key_ends && ticks > 0 && !release_pending_ && next_ < steps_.size() &&
      steps_[next_].kind == ScriptStep::Kind::key) {
    // The key comes at the first tick of the wait and ends it.
    ++machine.ticks;
    take_step(machine, steps_[next_++]);
    return true;
  }
  machine.ticks += ticks;
  return false;
}

void HeadlessHost::take_step(pc::Machine& machine, const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  pc::MouseState& mouse = machine.mouse;
  switch (step.kind) {
    case Kind::key:
      queue_key(machine, step.word, step.shift);
      break;
    case Kind::shift_down:
      held_shift_ |= pc::kShiftLeft;
      machine.shift_state |= pc::kShiftLeft;
      break;
    case Kind::shift_up:
      held_shift_ &= static_cast<uint8_t>(~pc::kShiftLeft);
      machine.shift_state &= static_cast<uint8_t>(~pc::kShiftLeft);
      break;
    case Kind::move:
      pc::mouse_move(machine, step.x, step.y);
      mouse.changed = true;
      break;
    case Kind::press:
    case Kind::click:
      if (release_pending_ && step.kind == Kind::click) mouse.buttons &= ~release_button_;
      pc::mouse_move(machine, step.x, step.y);
      mouse.buttons |= step.button;
      mouse.changed = true;
      if (step.kind == Kind::click) {
        release_pending_ = true;
        release_button_ = step.button;
      }
      break;
    case Kind::release:
      pc::mouse_move(machine, step.x, step.y);
      mouse.buttons &= ~step.button;
      mouse.changed = true;
      break;
    case Kind::wait:
      machine.ticks += step.ticks;
      break;
    case Kind::dump:
      write_screen_dump_or_fail(machine, step.file);
      // A dump asked for and not written ends the run: its result is a
      // host error, and going on would only hide which dump it was.
      if (machine.host_failed) pc::end_of_input(machine);
      break;
    case Kind::screenshot: {
      ScreenshotWriter fallback("");
      write_screenshot_or_fail(machine, screenshots_ ? *screenshots_ : fallback, step.file);
      if (machine.host_failed) pc::end_of_input(machine);
      break;
    }
  }
}

void HeadlessHost::queue_key(pc::Machine& machine, uint16_t word, uint8_t shift) {
  if (machine.key_queue.size() >= kKeyBufferKeys) {
    pc::speaker_beep(machine, kBufferFullHz, kBufferFullTicks);
    return;
  }
  machine.key_queue.push_back(word);
  set_modifiers(machine, static_cast<uint8_t>(held_shift_ | shift));
}

void HeadlessHost::release_button(pc::Machine& machine) {
  machine.mouse.buttons &= ~release_button_;
  machine.mouse.changed = true;
  release_pending_ = false;
}

}  // namespace htx::headless
