#include "tools/export/cell_html.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/kit/palette.h"
#include "platform/pc/cp437.h"

namespace htx::exporting {

namespace {

// Each byte once, already escaped: pages are mostly characters, and this
// keeps the per-character work to one append.
const std::array<std::string, 256>& escaped_bytes() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      // The screen shows 00h and FFh as blanks; a browser would show a
      // replacement mark for the first and keep the second from wrapping.
      if (b == 0 || b == 0xFF || b == ' ') t[size_t(b)] = " ";
      else if (b == '<') t[size_t(b)] = "&lt;";
      else if (b == '>') t[size_t(b)] = "&gt;";
      else if (b == '&') t[size_t(b)] = "&amp;";
      else if (b == '"') t[size_t(b)] = "&quot;";
      else if (b == '\'') t[size_t(b)] = "&#39;";
      else pc::append_utf8(t[size_t(b)], pc::cp437_to_unicode(uint8_t(b)));
    }
    return t;
  }();
  return table;
}

const char kHex[] = "0123456789ABCDEF";

// A byte as the few characters of HTML that show it.
struct EscapedCell {
  char bytes[7] = {};
  uint8_t length = 0;
};

const std::array<EscapedCell, 256>& escaped_cells() {
  static const std::array<EscapedCell, 256> table = [] {
    std::array<EscapedCell, 256> t;
    const auto& strings = escaped_bytes();
    for (size_t b = 0; b < 256; ++b) {
      std::memcpy(t[b].bytes, strings[b].data(), std::min(strings[b].size(), sizeof t[b].bytes));
      t[b].length = uint8_t(std::min(strings[b].size(), sizeof t[b].bytes));
    }
    return t;
  }();
  return table;
}

constexpr int kBlock = 16;

// Copies blocks of 16 cells whose characters stand for themselves in HTML
// (printable ASCII but < > & " ') and whose attribute is `attr`, as long as
// they come; how many cells. Ordinary prose is nearly all such blocks, and
// one block is a handful of vector instructions instead of 16 look-ups.
int plain_cells(const uint8_t* cell, int most, uint8_t attr, char* out) {
  int done = 0;
#if defined(__SSE2__)
  const __m128i low_bytes = _mm_set1_epi16(0x00FF);
  const __m128i wanted = _mm_set1_epi8(char(attr));
  const __m128i below = _mm_set1_epi8(0x1F), above = _mm_set1_epi8(0x7F);
  const __m128i specials[] = {_mm_set1_epi8('<'), _mm_set1_epi8('>'), _mm_set1_epi8('&'), _mm_set1_epi8('"'),
                              _mm_set1_epi8('\'')};
  for (; done + kBlock <= most; done += kBlock) {
    const uint8_t* at = cell + size_t(done) * 2;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    const __m128i chars = _mm_packus_epi16(_mm_and_si128(first, low_bytes), _mm_and_si128(second, low_bytes));
    const __m128i attrs = _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8));
    // Signed bytes: 80h to FFh are below zero, so one pair of compares
    // keeps 20h to 7Eh.
    __m128i plain = _mm_and_si128(_mm_cmpgt_epi8(chars, below), _mm_cmplt_epi8(chars, above));
    for (const __m128i& special : specials) plain = _mm_andnot_si128(_mm_cmpeq_epi8(chars, special), plain);
    plain = _mm_and_si128(plain, _mm_cmpeq_epi8(attrs, wanted));
    if (_mm_movemask_epi8(plain) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), chars);
  }
#else
  (void)cell, (void)most, (void)attr, (void)out;
#endif
  return done;
}

// Cells one by one while their attribute is `attr`, at most `most`; how
// many. Each cell's escape is copied whole (eight bytes, the length riding
// in the last) and `out` moved on by its true length.
int escaped_cells_of(const uint8_t* cell, int most, uint8_t attr, char*& out) {
  static_assert(sizeof(EscapedCell) == 8);
  const auto& table = escaped_cells();
  int done = 0;
  for (; done < most && cell[1] == attr; ++done, cell += 2) {
    const EscapedCell& e = table[cell[0]];
    std::memcpy(out, &e, sizeof e);
    out += e.length;
  }
  return done;
}

// Appends to a string through a cursor: the rows of a page are thousands
// of small pieces, and this makes each a copy, with the string's own size
// set once at the end (and whenever someone else writes to it).
class Appender {
 public:
  explicit Appender(std::string& out) : out_(out), used_(out.size()) {}
  ~Appender() { out_.resize(used_); }
  char* room(size_t n) {
    if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 4096));
    return out_.data() + used_;
  }
  void put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    used_ += s.size();
  }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  // The cells from `cell` as escaped text while their attribute is `attr`,
  // at most `most` of them; how many that was.
  int put_run(const uint8_t* cell, int most, uint8_t attr) {
    char* const start = room(size_t(most) * sizeof(EscapedCell));
    char* end = start;
    int done = 0;
    while (done < most) {
      const int plain = plain_cells(cell + size_t(done) * 2, most - done, attr, end);
      done += plain;
      end += plain;
      const int others = std::min(kBlock, most - done);
      const int escaped = escaped_cells_of(cell + size_t(done) * 2, others, attr, end);
      done += escaped;
      if (escaped < others) break;  // the attribute changed
    }
    used_ += size_t(end - start);
    return done;
  }
  void open_span(uint8_t attr) {
    const char tag[] = {'<', 's', 'p', 'a', 'n', ' ', 'c', 'l', 'a', 's', 's', '=', '"', 'a',
                        kHex[attr >> 4], kHex[attr & 15], '"', '>'};
    put(std::string_view(tag, sizeof tag));
  }

 private:
  std::string& out_;
  size_t used_;
};

}  // namespace

void append_escaped(std::string& out, std::string_view cp437) {
  const auto& table = escaped_bytes();
  for (const char c : cp437) out += table[uint8_t(c)];
}

std::string escaped(std::string_view cp437) {
  std::string out;
  append_escaped(out, cp437);
  return out;
}

void append_escaped_utf8(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

void append_cell_rows(std::string& out, const CellRows& rows, std::span<const CellOverlay> overlays,
                      const std::function<void(int row, std::string& out)>& row_start) {
  Appender to(out);
  constexpr std::string_view kEndSpan = "</span>";
  // A row's own markup is gathered apart: handing the page itself out
  // would mean settling its size and growing it again, row by row.
  std::string row_markup;
  size_t next = 0;
  for (int r = 0; r < rows.rows; ++r) {
    if (row_start) {
      row_markup.clear();
      row_start(r, row_markup);
      to.put(row_markup);
    }
    while (next < overlays.size() && overlays[next].row < r) ++next;
    const uint8_t* row = rows.cells.data() + size_t(r) * size_t(rows.width) * 2;
    int span_attr = -1;
    const CellOverlay* open = nullptr;
    int c = 0;
    while (c < rows.width) {
      // An overlay that starts behind this column overlaps the one before
      // it: it is dropped rather than opened out of place.
      while (!open && next < overlays.size() && overlays[next].row == r && overlays[next].first < c) ++next;
      const bool overlay_here = next < overlays.size() && overlays[next].row == r;
      if (!open && overlay_here && overlays[next].first == c) {
        if (span_attr >= 0) to.put(kEndSpan);
        span_attr = -1;
        open = &overlays[next++];
        to.put(open->open);
      }
      // The run goes on to the end of the open overlay, the start of the
      // next one, or the end of the row, whichever comes first.
      int end = rows.width;
      if (open) end = std::min(end, std::max(open->last + 1, c + 1));
      else if (next < overlays.size() && overlays[next].row == r) end = std::min(end, overlays[next].first);
      const uint8_t* cell = row + size_t(c) * 2;
      if (cell[1] != span_attr) {
        if (span_attr >= 0) to.put(kEndSpan);
        to.open_span(cell[1]);
        span_attr = cell[1];
      }
      c += to.put_run(cell, end - c, uint8_t(span_attr));
      if (open && c == end) {
        to.put(kEndSpan);
        span_attr = -1;
        to.put(open->close);
        open = nullptr;
      }
    }
    if (span_attr >= 0) to.put(kEndSpan);
    to.put('\n');
  }
}

std::string palette_colour(int index) {
  const kit::Dac& d = kit::vga_default_palette()[size_t(index & 15)];
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", kit::dac_to_8bit(d.r), kit::dac_to_8bit(d.g), kit::dac_to_8bit(d.b));
  return buf;
}

std::string style_sheet() {
  std::string css =
      "body{background:#000;color:#AAA;font-family:sans-serif;margin:1em}\n"
      "pre.screen{font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",monospace;line-height:1;"
      "margin:0;display:inline-block}\n"
      "pre.screen a{text-decoration:underline}\n"
      "nav a,nav span,p.notes{margin-right:1em}\n"
      "a{color:inherit}\n"
      ".note{font-style:italic;font-size:smaller}\n"
      ".action,.command{border-bottom:1px dotted}\n"
      ".missing{text-decoration:line-through}\n"
      "h1{font-size:1.2em;color:#FFF}\n"
      "img.picture{image-rendering:pixelated;max-width:100%}\n";
  for (int attr = 0; attr < 256; ++attr) {
    css += ".a";
    css += kHex[attr >> 4];
    css += kHex[attr & 15];
    css += "{color:" + palette_colour(attr & 15) + ";background:" + palette_colour(attr >> 4) + "}\n";
  }
  return css;
}

}  // namespace htx::exporting
