// The screen as text, for tests and for anyone who wants to see what a run
// showed: the 25 x 80 characters as UTF-8, the attributes in hex, then the
// facts (mode, cursor, beeps, blink) as `name value` lines.
#pragma once

#include <functional>
#include <string>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx {

std::string screen_dump_text(const pc::Machine& machine);

// False with a one-line reason in `error` when the file cannot be written.
// In a graphics mode a PNG of the visible page is written too, as PATH.png.
bool write_screen_dump(const pc::Machine& machine, const std::string& path, std::string& error);

// The PNG of the visible page in a graphics mode; nothing (and true) in a
// text mode.
bool write_screen_picture(const pc::Machine& machine, const std::string& path, std::string& error);

// Writes the dump and, when it cannot, says so on standard error after the
// program's name and marks the run as ended by a host error.
void write_screen_dump_or_fail(pc::Machine& machine, const std::string& path);

// The --dump of every backend: watches the display and writes the screen as
// it stands when input ends, or, when the program ends first, its last
// screen before the final clear (or whatever it showed, when it never took
// the screen at all). The --screenshot is written at the same moments.
class DumpObserver : public pc::DisplayObserver {
 public:
  DumpObserver(pc::Machine& machine, std::string path);
  DumpObserver(pc::Machine& machine, std::function<void(pc::Machine&)> write);
  ~DumpObserver() override;
  DumpObserver(const DumpObserver&) = delete;
  DumpObserver& operator=(const DumpObserver&) = delete;

  void screen_settled(const pc::Machine& machine, Moment moment) override;

 private:
  pc::Machine& machine_;
  std::function<void(pc::Machine&)> write_;
  bool final_written_ = false;
};

}  // namespace htx
