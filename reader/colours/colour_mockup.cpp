#include "reader/colours/colour_mockup.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "platform/pc/cp437.h"

namespace htx {

namespace {

using namespace mockup;
constexpr int kRows = kBottom - kTop + 1;

// The text of each row, as the user sees it.
constexpr std::array<std::string_view, kRows> kText = {
    " Button         Titlebar If Any     F1:Button ",
    "  File  Read  Options    (menu if any)        ",
    "┌──────────────────┐ xtextextextextextextexte░",
    "│ Menu/dialog ┌───┐│ textextextextextextextex░",
    "│ Unavailable └───┘│ exte Door xtextextextext░",
    "│ Selected [Entry] │ xtextextextext Note exte░",
    "└──────────────────┘ textextextextextextextex▓",
    "║te Graphic xtextextextextextextextextextexte░",
    "║extextextex Action xte ╔══════════════════╗ ░",
    "║xtextextextextextextex ║    Message...    ║ ░",
    "║textextextextextextext ║         < Okay > ║ ░",
    "║ex marked block xtexte ╚══════════════════╝ ░",
    "║xtextextextextextextextextextextextextextext░",
    "║xtextextextextextextextextextextextextextext░",
    "║xtextextextextextextextextextextextextextext░",
    "║xtextextextextextextextextextextextextextext░",
    "║te Label textextextextextextextextextextexte░",
    "║extextextextex Hilite xtextextextextextextex░",
    "║xtex Input extextextextext selection bar ext░",
    "║textextextex Output xtextextextextextextexte░",
    "║exte Input entry textextextextextexte ≡More≡░",
    "╚═Frame/Scrollbar════════════════════════════╝",
    " Button Button Button     Commandbar if any   ",
};

// Each row as runs of cells in one slot: the last column of the run, the slot.
struct Run {
  int last_col;
  int slot;
};
const std::array<std::vector<Run>, kRows> kSlots = {{
    /*  1 */ {{1, 10}, {2, 11}, {46, 10}},
    /*  2 */ {{2, 19}, {3, 20}, {8, 19}, {9, 20}, {14, 19}, {15, 20}, {46, 19}},
    /*  3 */ {{20, 17}, {45, 0}, {46, 16}},
    /*  4 */ {{1, 17}, {2, 19}, {3, 20}, {14, 19}, {19, 18}, {20, 17}, {45, 0}, {46, 16}},
    /*  5 */ {{1, 17}, {2, 19}, {13, 24}, {14, 19}, {19, 18}, {20, 17}, {26, 0}, {30, 3}, {45, 0}, {46, 16}},
    /*  6 */ {{1, 17}, {2, 21}, {3, 22}, {12, 21}, {17, 23}, {19, 21}, {20, 17}, {36, 0}, {40, 4}, {45, 0}, {46, 16}},
    /*  7 */ {{20, 17}, {45, 0}, {46, 16}},
    /*  8 */ {{1, 16}, {4, 0}, {11, 5}, {45, 0}, {46, 16}},
    /*  9 */ {{1, 16}, {13, 0}, {19, 6}, {24, 0}, {44, 25}, {45, 0}, {46, 16}},
    /* 10 */ {{1, 16}, {24, 0}, {25, 25}, {43, 26}, {44, 25}, {45, 0}, {46, 16}},
    /* 11 */ {{1, 16}, {24, 0}, {25, 25}, {36, 26}, {37, 27}, {43, 26}, {44, 25}, {45, 0}, {46, 16}},
    /* 12 */ {{1, 16}, {4, 0}, {16, 2}, {24, 0}, {44, 25}, {45, 0}, {46, 16}},
    /* 13 */ {{1, 16}, {45, 0}, {46, 16}},
    /* 14 */ {{1, 16}, {45, 0}, {46, 16}},
    /* 15 */ {{1, 16}, {45, 0}, {46, 16}},
    /* 16 */ {{1, 16}, {45, 0}, {46, 16}},
    /* 17 */ {{1, 16}, {4, 0}, {9, 8}, {45, 0}, {46, 16}},
    /* 18 */ {{1, 16}, {16, 0}, {22, 9}, {45, 0}, {46, 16}},
    /* 19 */ {{1, 16}, {6, 0}, {11, 34}, {28, 0}, {41, 28}, {45, 0}, {46, 16}},
    /* 20 */ {{1, 16}, {14, 0}, {20, 33}, {45, 0}, {46, 16}},
    /* 21 */ {{1, 16}, {6, 0}, {17, 35}, {39, 0}, {45, 15}, {46, 16}},
    /* 22 */ {{46, 16}},
    /* 23 */ {{1, 31}, {2, 32}, {8, 31}, {9, 32}, {15, 31}, {16, 32}, {46, 31}},
}};

// The rows in the screen's own characters, made once.
const std::array<std::string, kRows>& mockup_rows() {
  static const std::array<std::string, kRows> rows = [] {
    std::array<std::string, kRows> out;
    for (int r = 0; r < kRows; ++r) out[size_t(r)] = pc::utf8_to_cp437(kText[size_t(r)]);
    return out;
  }();
  return rows;
}

}  // namespace

int mockup_slot(int row, int col) {
  if (row < kTop || row > kBottom) return 0;
  for (const Run& run : kSlots[size_t(row - kTop)])
    if (col <= run.last_col) return run.slot;
  return 0;
}

void draw_mockup(Context& ctx) {
  const auto& rows = mockup_rows();
  for (int row = kTop; row <= kBottom; ++row) {
    const std::string& text = rows[size_t(row - kTop)];
    for (int col = kLeft; col <= kRight; ++col)
      put_cell(ctx, row, col, uint8_t(text[size_t(col - kLeft)]), colour(ctx, mockup_slot(row, col)));
  }
}

}  // namespace htx
