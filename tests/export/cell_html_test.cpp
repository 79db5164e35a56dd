// Cells as HTML: runs of one attribute in one span each, every character
// escaped as a browser must read it, whichever way the cells are grouped.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "tools/export/cell_html.h"

namespace htx::exporting {
namespace {

CellRows rows_of(int width, int rows, const std::vector<uint8_t>& cells) {
  CellRows out;
  out.width = width;
  out.rows = rows;
  out.cells = cells;
  return out;
}

// The same rows written the slow, obvious way: a cell at a time.
std::string plainly(const CellRows& rows) {
  std::string out;
  for (int r = 0; r < rows.rows; ++r) {
    for (int c = 0; c < rows.width;) {
      const uint8_t attr = rows.attr_at(r, c);
      char tag[32];
      std::snprintf(tag, sizeof tag, "<span class=\"a%02X\">", attr);
      out += tag;
      for (; c < rows.width && rows.attr_at(r, c) == attr; ++c)
        out += escaped(std::string(1, char(rows.char_at(r, c))));
      out += "</span>";
    }
    out += '\n';
  }
  return out;
}

// Long plain runs, runs broken by characters HTML must escape, blanks that
// are 00h or FFh, line-drawing characters, and attributes that change
// inside a block of cells or at its edge.
TEST(CellHtml, RowsReadAsTheyDoCellByCell) {
  std::mt19937 random(7);
  const std::string alphabet = std::string("The quick brown fox <&> \"'") + char(0) + char(0xFF) + char(0xB3) + char(0xC4);
  for (int round = 0; round < 200; ++round) {
    const int width = 1 + int(random() % 120), height = 1 + int(random() % 4);
    std::vector<uint8_t> cells;
    uint8_t attr = 0x1F;
    for (int i = 0; i < width * height; ++i) {
      if (random() % (round % 2 ? 40 : 6) == 0) attr = uint8_t(random());
      const bool plain_only = round % 3 == 0;
      cells.push_back(uint8_t(plain_only ? 'a' + random() % 26 : alphabet[random() % alphabet.size()]));
      cells.push_back(attr);
    }
    const CellRows rows = rows_of(width, height, cells);
    std::string html;
    append_cell_rows(html, rows, {});
    ASSERT_EQ(html, plainly(rows)) << "round " << round;
  }
}

TEST(CellHtml, OverlaysWrapTheirColumnsAndRowStartsComeFirst) {
  std::vector<uint8_t> cells;
  for (const char c : std::string("ab<dEFGHijklmnopqrstu")) cells.insert(cells.end(), {uint8_t(c), 0x07});
  const CellRows rows = rows_of(21, 1, cells);
  const std::vector<CellOverlay> overlays = {{0, 4, 7, "<a href=\"x\">", "</a>"}, {0, 19, 30, "<b>", "</b>"}};
  std::string html;
  append_cell_rows(html, rows, overlays, [](int row, std::string& out) { out += "<i id=\"" + std::to_string(row) + "\"></i>"; });
  EXPECT_EQ(html,
            "<i id=\"0\"></i><span class=\"a07\">ab&lt;d</span><a href=\"x\"><span class=\"a07\">EFGH</span></a>"
            "<span class=\"a07\">ijklmnopqrs</span><b><span class=\"a07\">tu</span></b>\n");
}

}  // namespace
}  // namespace htx::exporting
