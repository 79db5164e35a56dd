#include "platform/backends/screen_dump.h"

#include <errno.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc/cp437.h"

namespace htx {

std::string screen_dump_text(const pc::Machine& machine) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(pc::kTextRows * (pc::kTextCols * 3 + 1) * 2);
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextCols; ++col) {
      const uint8_t ch = machine.video_ram[(row * pc::kTextCols + col) * 2];
      // The three bytes the PC shows as a blank read as one.
      if (ch == 0x00 || ch == 0x20 || ch == 0xFF)
        out += ' ';
      else
        pc::append_utf8(out, pc::cp437_to_unicode(ch));
    }
    out += '\n';
  }
  out += '\n';
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextCols; ++col) {
      const uint8_t attr = machine.video_ram[(row * pc::kTextCols + col) * 2 + 1];
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  out += '\n';
  out += "mode " + std::to_string(machine.video_mode) + '\n';
  if (pc::cursor_shown(machine))
    out += "cursor " + std::to_string(machine.cursor_row) + ' ' +
           std::to_string(machine.cursor_col) + '\n';
  else
    out += "cursor hidden\n";
  out += "beeps " + std::to_string(machine.speaker.beeps) + '\n';
  out += machine.blink ? "blink on\n" : "blink off\n";
  return out;
}

bool write_screen_dump(const pc::Machine& machine, const std::string& path, std::string& error) {
  const std::string text = screen_dump_text(machine);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write the screen dump " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write the screen dump " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void write_screen_dump_or_fail(pc::Machine& machine, const std::string& path) {
  std::string error;
  if (write_screen_dump(machine, path, error)) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  machine.host_failed = true;
}

DumpObserver::DumpObserver(pc::Machine& machine, std::string path)
    : machine_(machine), path_(std::move(path)) {
  machine_.observers.push_back(this);
}

DumpObserver::~DumpObserver() {
  auto& list = machine_.observers;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void DumpObserver::screen_settled(const pc::Machine&, Moment moment) {
  if (final_written_) return;
  // Keys still queued when input ends are the last of the script: the
  // program reads them before it ends, so the dump is written again then.
  final_written_ = moment == Moment::final_screen || machine_.key_queue.empty();
  write_screen_dump_or_fail(machine_, path_);
}

}  // namespace htx
