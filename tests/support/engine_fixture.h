// A fresh run for engine tests: a machine, DOS over a scratch drive map, and
// the Context over both, with a host that plays a list of input events one
// per idle. Once the events are used up the code under test returns with
// its "run ended" result, as it does in the programs.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx::test {

struct KeyEvent {
  uint16_t key;
};
struct MouseEvent {
  int x;
  int y;
  int buttons;
};
struct WaitEvent {
  uint32_t ticks;
};
using InputEvent = std::variant<KeyEvent, MouseEvent, WaitEvent>;

// Like the headless backend: each idle lets one tick pass and delivers the
// next event; when none is left, input has ended.
class ScriptedHost : public pc::Host {
 public:
  std::deque<InputEvent> events;
  int idles = 0;

  void idle(pc::Machine& machine) override;
  bool wait_ticks(pc::Machine& machine, uint32_t ticks, bool key_ends) override;
  void present(const pc::Machine& machine) override {}
};

class EngineFixture {
 public:
  explicit EngineFixture(pc::DisplayKind kind = pc::DisplayKind::vga);

  pc::Machine machine;
  dos::Dos dos;
  Context ctx;
  ScriptedHost host;

  void keys(std::initializer_list<uint16_t> words);
  void mouse(int x, int y, int buttons);
  uint8_t char_at(int row, int col) const;
  uint8_t attr_at(int row, int col) const;
};

}  // namespace htx::test
