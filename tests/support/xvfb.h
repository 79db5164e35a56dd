// A virtual X display for tests of the window: Xvfb started on a free
// display number (it picks one and says which), stopped when the object
// goes; programs run against it with a time limit; windows found, typed
// into, captured and closed as a user's desktop would.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace htx::test {

class Xvfb {
 public:
  Xvfb();  // waits at most 10 seconds for the server
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

struct DisplayCommandRun {
  int status = -1;     // -1: did not end by itself in time
  std::string output;  // standard output
};

// Runs a command with DISPLAY set (and the test's environment otherwise),
// killed after `seconds`.
DisplayCommandRun run_on_display(const std::string& display, const std::vector<std::string>& argv,
                          unsigned seconds = 10);

// A program running on the display, its output kept in a file.
class DisplayProgram {
 public:
  DisplayProgram(const std::string& display, const std::vector<std::string>& argv,
                 const std::string& working_dir, const std::string& log_file);
  ~DisplayProgram();  // kills it when still running
  DisplayProgram(const DisplayProgram&) = delete;
  DisplayProgram& operator=(const DisplayProgram&) = delete;

  // Its exit status, or -1 when it has not ended within `seconds` (then it
  // is killed).
  int wait(unsigned seconds);

 private:
  pid_t pid_ = -1;
};

// The id of the first visible window whose name contains `name`, once it is
// mapped; "" when none appears within `seconds`.
std::string wait_for_window(const std::string& display, const std::string& name,
                            unsigned seconds = 10);

// The window's pixels as a PNG file.
bool capture_window(const std::string& display, const std::string& window, const std::string& png);

// How many pixels two PNG files of one size differ in; -1 when they cannot
// be compared (a file missing, sizes unlike).
long differing_pixels(const std::string& a_png, const std::string& b_png);

// A PNG scaled up by a whole multiple, each pixel repeated (nearest
// neighbour), as the window scales it.
bool scale_png(const std::string& from, const std::string& to, int multiple);

// Captures the window until it shows `expected_png` (polling, for at most
// `seconds`); the number of differing pixels of the last capture.
long wait_until_window_shows(const std::string& display, const std::string& window,
                             const std::string& expected_png, const std::string& capture_png,
                             unsigned seconds = 10);

// Asks the window to close, as a window manager's close button does
// (WM_DELETE_WINDOW).
bool ask_window_to_close(const std::string& display, const std::string& window);

}  // namespace htx::test
