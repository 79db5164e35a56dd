#include "reader/reader_catalogue.h"
#include "support/engine_fixture.h"

#include <type_traits>

namespace htx::test {

void ScriptedHost::idle(pc::Machine& machine) {
  ++idles;
  ++machine.ticks;
  if (events.empty()) {
    machine.input_ended = true;
    return;
  }
  const InputEvent event = events.front();
  events.pop_front();
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, KeyEvent>) {
          machine.key_queue.push_back(e.key);
        } else if constexpr (std::is_same_v<E, MouseEvent>) {
          machine.mouse.x = e.x;
          machine.mouse.y = e.y;
          machine.mouse.buttons = e.buttons;
          machine.mouse.changed = true;
        } else {
          machine.ticks += e.ticks;
        }
      },
      event);
}

bool ScriptedHost::wait_ticks(pc::Machine& machine, uint32_t ticks, bool key_ends) {
  machine.ticks += ticks;
  return false;
}

EngineFixture::EngineFixture(pc::DisplayKind kind)
    : machine(kind), dos(dos::DriveMap{}, "/"), ctx(machine, dos) {
  machine.host = &host;
  // The screens under test are the reader's and speak its words.
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  install_program_services(ctx, std::move(services));
}

void EngineFixture::keys(std::initializer_list<uint16_t> words) {
  for (uint16_t w : words) host.events.push_back(KeyEvent{w});
}

void EngineFixture::mouse(int x, int y, int buttons) {
  host.events.push_back(MouseEvent{x, y, buttons});
}

uint8_t EngineFixture::char_at(int row, int col) const {
  return machine.video_ram[row * 160 + col * 2];
}

uint8_t EngineFixture::attr_at(int row, int col) const {
  return machine.video_ram[row * 160 + col * 2 + 1];
}

}  // namespace htx::test
