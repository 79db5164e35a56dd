// Draws a known screen through the terminal backend (a double box, the
// shades, the sixteen colours on each background, all 256 characters), then
// shows each BIOS key word it receives, the shift bits held with it and the
// mouse, until "q" is typed.
//
// With --child, "s" hands the terminal to that shell command and takes it
// back when the command ends.
//
//   terminal_probe [--pid-file FILE] [--no-blink] [--child COMMAND]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backends/terminal/terminal_host.h"
#include "platform/pc/machine.h"

namespace {

using namespace htx;

void put(pc::Machine& m, int row, int col, const std::string& bytes, uint8_t attr) {
  for (size_t i = 0; i < bytes.size() && col + static_cast<int>(i) < pc::kTextCols; ++i) {
    const int at = row * pc::kTextCols * 2 + (col + static_cast<int>(i)) * 2;
    m.video_ram[at] = static_cast<uint8_t>(bytes[i]);
    m.video_ram[at + 1] = attr;
  }
}

void put_line(pc::Machine& m, int row, const std::string& text, uint8_t attr) {
  put(m, row, 0, text + std::string(pc::kTextCols - std::min<size_t>(text.size(), pc::kTextCols), ' '),
      attr);
}

void draw(pc::Machine& m) {
  // A double box in code page 437: C9 CD BB / BA / C8 CD BC.
  put(m, 0, 0, "\xC9" + std::string(78, '\xCD') + "\xBB", 0x1F);
  put(m, 1, 0, "\xBA" + std::string(78, ' ') + "\xBA", 0x1F);
  put(m, 1, 2, "TERMINAL PROBE", 0x1E);
  put(m, 2, 0, "\xC8" + std::string(78, '\xCD') + "\xBC", 0x1F);
  // The shades and the full block.
  put(m, 3, 0, "shades \xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB", 0x07);
  // Every foreground on its own background number: "0123456789ABCDEF".
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg)
      put(m, 4 + bg, fg * 2, std::string(1, "0123456789ABCDEF"[fg]) + "#",
          static_cast<uint8_t>(bg << 4 | fg));
  // Attribute bit 7: blinking, or the bright half of the backgrounds.
  put(m, 12, 0, "bit7", 0x07);
  for (int bg = 8; bg < 16; ++bg)
    put(m, 12, 5 + (bg - 8) * 2, "B", static_cast<uint8_t>(bg << 4 | 0x0F));
  // All 256 characters, 64 a row.
  for (int row = 0; row < 4; ++row) {
    put(m, 13 + row, 0, "chars ", 0x07);
    for (int i = 0; i < 64; ++i) {
      const int at = (13 + row) * pc::kTextCols * 2 + (6 + i) * 2;
      m.video_ram[at] = static_cast<uint8_t>(row * 64 + i);
      m.video_ram[at + 1] = 0x07;
    }
  }
  put_line(m, 18, "ready: type keys, q ends", 0x0A);
  put_line(m, 20, "key none", 0x07);
  put_line(m, 21, "mouse none", 0x07);
}

std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const char* pid_file = nullptr;
  const char* child = nullptr;
  bool blink = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pid-file") == 0 && i + 1 < argc) pid_file = argv[++i];
    else if (std::strcmp(argv[i], "--no-blink") == 0) blink = false;
    else if (std::strcmp(argv[i], "--child") == 0 && i + 1 < argc) child = argv[++i];
  }
  pc::Machine machine;
  machine.blink = blink;
  std::string error;
  std::unique_ptr<pc::Host> host = make_terminal_host(machine, error);
  if (!host) {
    std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
    return 2;
  }
  if (pid_file) {
    if (FILE* f = std::fopen(pid_file, "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(getpid()));
      std::fclose(f);
    }
  }
  draw(machine);
  pc::bios_set_cursor(machine, 18, 24);
  pc::present(machine);
  int count = 0;
  for (;;) {
    const uint16_t key = pc::bios_key_poll(machine);
    if (machine.input_ended) break;
    if (key != 0) {
      ++count;
      put_line(machine, 20,
               "key " + std::to_string(count) + " " + hex(key, 4) + " shift " +
                   hex(machine.shift_state, 2),
               0x07);
      if (key == 0x1071) break;  // q
      if (key == 0x1F73 && child) {  // s
        host->suspend(machine);
        int status = -1;
        const pid_t pid = fork();
        if (pid == 0) {
          execl("/bin/sh", "sh", "-c", child, static_cast<char*>(nullptr));
          _exit(127);
        }
        while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        host->resume(machine);
        put_line(machine, 22,
                 WIFSIGNALED(status) ? "child ended by signal " + std::to_string(WTERMSIG(status))
                                     : "child ended " + std::to_string(WEXITSTATUS(status)),
                 0x07);
      }
    }
    if (machine.mouse.changed) {
      machine.mouse.changed = false;
      put_line(machine, 21,
               "mouse " + std::to_string(machine.mouse.x) + "," + std::to_string(machine.mouse.y) +
                   " buttons " + std::to_string(machine.mouse.buttons) + " shift " +
                   hex(machine.shift_state, 2),
               0x07);
    }
    pc::present(machine);
  }
  host->before_final_clear(machine);
  host->finish(machine, 0);
  return 0;
}
