// The backend without a display: input from a script, a virtual clock that
// moves only when the program waits for input or the script says `wait:N`,
// and the screen written to a dump file on request. Every run of a script
// therefore means one thing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/headless/script.h"
#include "platform/pc/host.h"

namespace htx::headless {

class HeadlessHost : public pc::Host {
 public:
  // `dump_path` empty: no dump when the run ends.
  HeadlessHost(std::vector<ScriptStep> steps, std::string dump_path);

  void idle(pc::Machine& machine) override;
  bool wait_ticks(pc::Machine& machine, uint32_t ticks, bool key_ends) override;
  void present(pc::Machine& machine) override {}
  void beep(pc::Machine& machine) override;
  void before_final_clear(pc::Machine& machine) override;
  void finish(pc::Machine& machine, int status) override;

  // The clock tick of every beep, in order.
  const std::vector<uint32_t>& beep_ticks() const { return beep_ticks_; }
  // Dumps that could not be written, one line each.
  const std::vector<std::string>& dump_errors() const { return dump_errors_; }
  bool script_used_up() const { return next_ >= steps_.size() && !release_pending_; }

 private:
  void take_step(pc::Machine& machine, const ScriptStep& step);
  void queue_key(pc::Machine& machine, uint16_t word, uint8_t shift);
  void release_button(pc::Machine& machine);
  void end_of_input(pc::Machine& machine);
  void write_dump(const pc::Machine& machine, const std::string& path);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string dump_path_;
  bool final_dump_written_ = false;
  uint8_t held_shift_ = 0;       // Shift held by shift:down
  bool release_pending_ = false;  // a click's button is still down
  int release_button_ = 0;
  std::vector<uint32_t> beep_ticks_;
  std::vector<std::string> dump_errors_;
};

}  // namespace htx::headless
