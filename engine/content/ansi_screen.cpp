#include "engine/content/ansi_screen.h"

#include <algorithm>

namespace htx {

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kMaxParameters = 5;
// ANSI colours black, red, green, yellow, blue, magenta, cyan, white as the
// PC numbers them.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool is_letter(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

class AnsiInterpreter {
 public:
  AnsiInterpreter(std::span<const uint8_t> file, bool monochrome, AnsiCells& cells)
      : file_(file), mono_(monochrome), cells_(cells) {}

  bool run() {
    clear_all();
    while (pos_ < file_.size()) {
      const uint8_t b = file_[pos_++];
      if (b == 13 || b == 10) {
        if (b == 13) ++pos_;  // a CR takes the byte after it along
        col_ = 0;
        if (++row_ >= kRows) break;
      } else if (b == 27 && pos_ < file_.size() && file_[pos_] == '[') {
        ++pos_;
        if (!control_sequence()) return false;
      } else {
        put(b);
      }
    }
    return true;
  }

 private:
  uint8_t attribute() const { return uint8_t(extra_ | background_ << 4 | foreground_); }

  void set_cell(int row, int col, uint8_t ch) {
    cells_[size_t(row * kCols + col) * 2] = ch;
    cells_[size_t(row * kCols + col) * 2 + 1] = attribute();
  }

  void clear_all() {
    for (size_t i = 0; i < cells_.size(); i += 2) {
      cells_[i] = ' ';
      cells_[i + 1] = 0x07;
    }
  }

  void put(uint8_t ch) {
    if (row_ >= kRows) return;  // wrapped past the last row: nowhere to show it
    set_cell(row_, col_, ch);
    if (++col_ >= kCols) {
      col_ = 0;
      ++row_;
    }
  }

  // After ESC [: parameters up to the first letter, then the letter's
  // action. False when the screen is to be abandoned.
  bool control_sequence() {
    int params[kMaxParameters] = {};
    int count = 0, digits = 0;
    uint8_t before = 0;
    while (pos_ < file_.size() && !is_letter(file_[pos_])) {
      const uint8_t b = file_[pos_++];
      if (b >= '0' && b <= '9') {
        if (count == 0) count = 1;
        if (digits < 2 && count <= kMaxParameters) params[count - 1] = params[count - 1] * 10 + (b - '0');
        ++digits;
      } else if (b == ';') {
        count = std::max(count, 1) + 1;
        digits = 0;
      }
      before = b;
    }
    if (pos_ >= file_.size()) return true;  // the file ended inside it
    const uint8_t letter = file_[pos_++];
    count = std::min(count, kMaxParameters);
    const int n = count > 0 && params[0] > 0 ? params[0] : 1;
    switch (letter) {
      case 'A': row_ = std::max(0, std::min(row_, kRows - 1) - n); break;
      case 'B': row_ = std::min(kRows - 1, row_ + n); break;
      case 'C': col_ = std::min(kCols - 1, col_ + n); break;
      case 'D': col_ = std::max(0, col_ - n); break;
      case 'H':
      case 'f': {
        const int row = count >= 1 && params[0] > 0 ? params[0] : 1;
        const int col = count >= 2 && params[1] > 0 ? params[1] : 1;
        if (row > kRows || col > kCols) return false;
        row_ = row - 1;
        col_ = col - 1;
        break;
      }
      case 'J':
        if (before == '2') {
          for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) set_cell(r, c, ' ');
          row_ = col_ = 0;
        }
        break;
      case 'K':
        if (row_ < kRows)
          for (int c = col_; c < kCols; ++c) set_cell(row_, c, ' ');
        break;
      case 'm':
        if (count == 0) attribute_parameter(0);
        for (int i = 0; i < count; ++i) attribute_parameter(params[i]);
        break;
      case 's': saved_row_ = row_; saved_col_ = col_; break;
      case 'u': row_ = saved_row_; col_ = saved_col_; break;
      default: break;
    }
    return true;
  }

  void attribute_parameter(int p) {
    if (p == 0) {
      if (mono_) {
        extra_ = 7;
      } else {
        extra_ = 0;
        foreground_ = 7;
        background_ = 0;
      }
    } else if (p == 1) {
      extra_ |= 0x08;
    } else if (p == 4) {
      if (mono_) extra_ |= 0x01;
    } else if (p == 5) {
      extra_ |= 0x80;
    } else if (p == 7) {
      extra_ = 0x70;
      foreground_ = 0;
      background_ = 0;
    } else if (p >= 30 && p <= 37) {
      foreground_ = kPcColour[p - 30];
    } else if (p >= 40 && p <= 47) {
      background_ = kPcColour[p - 40];
    }
  }

  std::span<const uint8_t> file_;
  bool mono_;
  AnsiCells& cells_;
  size_t pos_ = 0;
  int row_ = 0, col_ = 0;
  int saved_row_ = 0, saved_col_ = 0;
  uint8_t foreground_ = 7, background_ = 0, extra_ = 0;
};

}  // namespace

bool interpret_ansi(std::span<const uint8_t> file, bool monochrome, AnsiCells& cells) {
  if (file.size() > kAnsiLargestFile) return false;
  return AnsiInterpreter(file, monochrome, cells).run();
}

}  // namespace htx
