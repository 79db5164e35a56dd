// The backend without a display: input from a script, a virtual clock that
// moves only when the program waits for input or the script says `wait:N`,
// and the screen written to a dump file where the script says `dump:FILE`
// (the --dump at the end is the dump observer's). Every run of a script
// therefore means one thing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/headless/script.h"
#include "platform/backends/screenshot.h"
#include "platform/pc/host.h"

namespace htx::headless {

class HeadlessHost : public pc::Host {
 public:
  explicit HeadlessHost(std::vector<ScriptStep> steps);

  void idle(pc::Machine& machine) override;
  bool wait_ticks(pc::Machine& machine, uint32_t ticks, bool key_ends) override;
  void present(const pc::Machine& machine) override {}

  // Where the script's screenshot:FILE tokens are drawn.
  void set_screenshots(ScreenshotWriter* writer) { screenshots_ = writer; }

  bool script_used_up() const { return next_ >= steps_.size() && !release_pending_; }

 private:
  void take_step(pc::Machine& machine, const ScriptStep& step);
  void queue_key(pc::Machine& machine, uint16_t word, uint8_t shift);
  void release_button(pc::Machine& machine);

  std::vector<ScriptStep> steps_;
  ScreenshotWriter* screenshots_ = nullptr;
  size_t next_ = 0;
  uint8_t held_shift_ = 0;       // Shift held by shift:down
  bool release_pending_ = false;  // a click's button is still down
  int release_button_ = 0;
};

}  // namespace htx::headless
