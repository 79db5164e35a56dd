#include "tools/builder/line_codes.h"

#include "tools/builder/text_codes.h"

namespace htx::build {

namespace {

// Bytes that follow each target kind's kind byte.
constexpr size_t kTargetBytes[] = {0, 2, 1, 3, 5, 4};

class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : b_(bytes) {}

  bool done() const { return i_ >= b_.size(); }
  bool has(size_t n) const { return i_ + n <= b_.size(); }
  uint8_t u8(size_t at) const { return uint8_t(b_[i_ + at]); }
  uint16_t u16(size_t at) const { return uint16_t(u8(at) << 8 | u8(at + 1)); }
  void skip(size_t n) { i_ += n; }
  // A counted text at `at`; false when the line ends inside it.
  bool counted(size_t at, std::string_view& text, size_t& used) const {
    if (!has(at + 1) || !has(at + 1 + u8(at))) return false;
    text = b_.substr(i_ + at + 1, u8(at));
    used = at + 1 + u8(at);
    return true;
  }

 private:
  std::string_view b_;
  size_t i_ = 0;
};

// The code at the reader's position (its opener included); false when it
// is cut short.
bool read_code(LineReader& in, LinePiece& piece) {
  if (!in.has(3)) return false;
  piece.code = in.u16(1);
  size_t used = 0;
  if (piece.code == 0) {
    if (!in.has(4)) return false;
    piece.kind = LinePiece::Kind::literal;
    piece.byte = in.u8(3);
    in.skip(4);
    return true;
  }
  if (piece.code == 'L' || piece.code == 'H') {
    piece.kind = piece.code == 'L' ? LinePiece::Kind::label : LinePiece::Kind::hilite;
    if (!in.counted(3, piece.text, used)) return false;
    in.skip(used);
    return true;
  }
  if (piece.code == 'I' || piece.code == 'O') {
    if (!in.has(7)) return false;
    piece.kind = piece.code == 'I' ? LinePiece::Kind::input_field : LinePiece::Kind::output_field;
    piece.field = in.u16(4);
    piece.width = in.u8(6);
    in.skip(7);
    return true;
  }
  piece.kind = LinePiece::Kind::link;
  if (!in.has(4)) return false;
  piece.target_kind = in.u8(3);
  if (piece.target_kind < 1 || piece.target_kind > 5 || !in.has(4 + kTargetBytes[piece.target_kind])) return false;
  const size_t t = 4;
  switch (piece.target_kind) {
    case 1: piece.line = in.u16(t); break;
    case 2: piece.label = uint8_t(in.u8(t) + 1); break;
    case 3: piece.card = CardRef{int16_t(in.u16(t)), in.u8(t + 2)}; break;
    case 4:
      piece.card = CardRef{int16_t(in.u16(t)), in.u8(t + 2)};
      piece.line = in.u16(t + 3);
      break;
    case 5:
      piece.card = CardRef{int16_t(in.u16(t)), in.u8(t + 2)};
      piece.label = uint8_t(in.u8(t + 3) + 1);
      break;
  }
  if (!in.counted(t + kTargetBytes[piece.target_kind], piece.text, used)) return false;
  in.skip(used);
  return true;
}

}  // namespace

std::vector<LinePiece> line_pieces(std::string_view bytes) {
  std::vector<LinePiece> pieces;
  LineReader in(bytes);
  while (!in.done()) {
    LinePiece piece;
    if (in.u8(0) != kCodeOpener) {
      piece.byte = in.u8(0);
      in.skip(1);
    } else if (!read_code(in, piece)) {
      piece.kind = LinePiece::Kind::damaged;
      pieces.push_back(piece);
      break;
    }
    pieces.push_back(piece);
  }
  return pieces;
}

size_t shown_width(const std::vector<LinePiece>& pieces) {
  size_t width = 0;
  for (const LinePiece& piece : pieces) {
    switch (piece.kind) {
      case LinePiece::Kind::character:
      case LinePiece::Kind::literal: ++width; break;
      case LinePiece::Kind::link:
      case LinePiece::Kind::label:
      case LinePiece::Kind::hilite: width += piece.text.size(); break;
      case LinePiece::Kind::input_field:
      case LinePiece::Kind::output_field: width += piece.width; break;
      case LinePiece::Kind::damaged: break;
    }
  }
  return width;
}

bool links_to_card(const LinePiece& piece) {
  return piece.kind == LinePiece::Kind::link && piece.target_kind >= 3 && (piece.code & 0xFF) != 'A';
}

}  // namespace htx::build
