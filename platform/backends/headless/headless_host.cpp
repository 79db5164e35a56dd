#include "platform/backends/headless/headless_host.h"

#include <cstdio>
#include <utility>

#include "platform/backends/screen_dump.h"
#include "platform/pc/machine.h"

namespace htx::headless {
namespace {

// The BIOS keyboard buffer holds 15 keys; one more is refused with a beep.
constexpr size_t kKeyBufferKeys = 15;

// The script holds and lets go of Shift, Ctrl and Alt only; the lock bits
// of the same BIOS byte (Insert, Caps, Num, Scroll) keep their state.
constexpr uint8_t kModifierBits = 0x0F;

void set_modifiers(pc::Machine& machine, uint8_t bits) {
  machine.shift_state = static_cast<uint8_t>((machine.shift_state & ~kModifierBits) | bits);
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptStep> steps, std::string dump_path)
    : steps_(std::move(steps)), dump_path_(std::move(dump_path)) {}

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
    end_of_input(machine);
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

void HeadlessHost::beep(pc::Machine& machine) { beep_ticks_.push_back(machine.ticks); }

void HeadlessHost::before_final_clear(pc::Machine& machine) {
  // When the script ran out the dump already shows the screen as it stood
  // then; otherwise the program ended first and this is its last screen.
  if (final_dump_written_ || dump_path_.empty()) return;
  final_dump_written_ = true;
  write_dump(machine, dump_path_);
}

void HeadlessHost::finish(pc::Machine& machine, int) {
  // A program that ends before it ever took the screen (the version text,
  // a start that fails early) still leaves the dump that was asked for.
  before_final_clear(machine);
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
      mouse.x = step.x;
      mouse.y = step.y;
      mouse.changed = true;
      break;
    case Kind::press:
    case Kind::click:
      if (release_pending_ && step.kind == Kind::click) mouse.buttons &= ~release_button_;
      mouse.x = step.x;
      mouse.y = step.y;
      mouse.buttons |= step.button;
      mouse.changed = true;
      if (step.kind == Kind::click) {
        release_pending_ = true;
        release_button_ = step.button;
      }
      break;
    case Kind::release:
      mouse.x = step.x;
      mouse.y = step.y;
      mouse.buttons &= ~step.button;
      mouse.changed = true;
      break;
    case Kind::wait:
      machine.ticks += step.ticks;
      break;
    case Kind::dump:
      write_dump(machine, step.file);
      break;
  }
}

void HeadlessHost::queue_key(pc::Machine& machine, uint16_t word, uint8_t shift) {
  if (machine.key_queue.size() >= kKeyBufferKeys) {
    pc::speaker_beep(machine);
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

void HeadlessHost::end_of_input(pc::Machine& machine) {
  if (!final_dump_written_ && !dump_path_.empty()) {
    // Keys still queued are the last of the script: the program reads them
    // before the run ends, so the dump is written again as it ends.
    final_dump_written_ = machine.key_queue.empty();
    write_dump(machine, dump_path_);
  }
  machine.input_ended = true;
}

void HeadlessHost::write_dump(const pc::Machine& machine, const std::string& path) {
  std::string error;
  if (!write_screen_dump(machine, path, error)) {
    dump_errors_.push_back(error);
    std::fprintf(stderr, "%s\n", error.c_str());
  }
}

}  // namespace htx::headless
