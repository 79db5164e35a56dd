#include "platform/backends/screen_dump.h"

#include <errno.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kit/png_writer.h"
#include "platform/pc/cp437.h"
#include "platform/pc/screen_view.h"

namespace htx {

std::string screen_dump_text(const pc::Machine& machine) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // In a graphics mode the text block is the mode's grid of text cells.
  const pc::ScreenView view = pc::visible_screen(machine);
  std::string out;
  out.reserve(size_t(view.rows) * (view.cols * 3 + 1) * 2);
  for (int row = 0; row < view.rows; ++row) {
    for (int col = 0; col < view.cols; ++col) {
      const uint8_t ch = view.cells[size_t(row * view.cols + col) * 2];
      // The three bytes the PC shows as a blank read as one.
      if (ch == 0x00 || ch == 0x20 || ch == 0xFF)
        out += ' ';
      else
        pc::append_utf8(out, pc::cp437_to_unicode(ch));
    }
    out += '\n';
  }
  out += '\n';
  for (int row = 0; row < view.rows; ++row) {
    for (int col = 0; col < view.cols; ++col) {
      const uint8_t attr = view.cells[size_t(row * view.cols + col) * 2 + 1];
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  out += '\n';
  out += "mode " + std::to_string(machine.video_mode) + '\n';
  if (pc::cursor_shown(machine) && !view.graphics)
    out += "cursor " + std::to_string(machine.cursor_row) + ' ' +
           std::to_string(machine.cursor_col) + '\n';
  else
    out += "cursor hidden\n";
  out += "beeps " + std::to_string(machine.speaker.beeps) + '\n';
  out += machine.blink ? "blink on\n" : "blink off\n";
  if (view.graphics) {
    out += "page " + std::to_string(view.page) + '\n';
    out += "size " + std::to_string(view.width) + ' ' + std::to_string(view.height) + '\n';
    out += "cells " + std::to_string(view.cols) + ' ' + std::to_string(view.rows) + '\n';
  }
  return out;
}

bool write_screen_picture(const pc::Machine& machine, const std::string& path, std::string& error) {
  const pc::ScreenView view = pc::visible_screen(machine);
  if (!view.graphics) return true;
  kit::Palette palette{};
  for (size_t i = 0; i < palette.size() && i < view.palette.size(); ++i)
    palette[i] = {view.palette[i].red, view.palette[i].green, view.palette[i].blue};
  return kit::write_png(path, view.pixels, view.width, view.height, palette, error);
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
  // A graphics screen's pixels go beside it.
  return write_screen_picture(machine, path + ".png", error);
}

void write_screen_dump_or_fail(pc::Machine& machine, const std::string& path) {
  std::string error;
  if (write_screen_dump(machine, path, error)) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  machine.host_failed = true;
}

DumpObserver::DumpObserver(pc::Machine& machine, std::string path)
    : DumpObserver(machine, [path = std::move(path)](pc::Machine& m) {
        write_screen_dump_or_fail(m, path);
      }) {}

DumpObserver::DumpObserver(pc::Machine& machine, std::function<void(pc::Machine&)> write)
    : machine_(machine), write_(std::move(write)) {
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
  write_(machine_);
}

}  // namespace htx
