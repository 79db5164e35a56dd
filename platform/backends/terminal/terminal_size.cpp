#include "platform/backends/terminal/terminal_size.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <thread>

#include "platform/pc/machine.h"

namespace htx::term {

std::optional<TermSize> read_size(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return TermSize{ws.ws_col, ws.ws_row};
}

bool fits_the_pc(TermSize size) { return size.cols >= pc::kTextCols && size.rows >= pc::kTextRows; }

std::string grow_request(TermSize now) {
  return "\x1b[8;" + std::to_string(std::max(now.rows, pc::kTextRows)) + ";" +
         std::to_string(std::max(now.cols, pc::kTextCols)) + "t";
}

std::optional<TermSize> wait_for_new_size(int fd, TermSize before, std::chrono::milliseconds limit) {
  // The new size comes with SIGWINCH, but a poll of the size is as quick
  // and needs no part in the signal handling.
  const auto give_up = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::optional<TermSize> now = read_size(fd);
    if (now && !(*now == before)) return now;
    if (std::chrono::steady_clock::now() >= give_up) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace htx::term
