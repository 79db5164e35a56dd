// Reading a stored card line: the length-counted bytes of one line of a
// decoded text section, turned into runs of plain text, links with their
// targets, labels, hilites and fields. Drawing, search, printing, marking
// and export all read card text through this one decoder, so that they agree
// on what a line holds; none of them parses the codes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace htx {

// Inside a line the byte 10 opens a code: a 16-bit code word (a letter, or
// two), then the code's own bytes.
constexpr uint8_t kCardCodeOpener = 10;

// What a code's bytes say. The bytes are copied out of the line, because a
// line's section buffer may be reused while the decoded code lives on (a
// link on screen outlives the slot that held its line).
struct LinkCode {
  uint16_t code = 0;        // the two code bytes, big-endian
  uint8_t target_kind = 0;  // 1 line, 2 label, 3 card, 4 card and line, 5 card and label; 0 none
  uint8_t ref_bytes[3] = {};
  uint16_t line = 0;
  uint8_t label = 0;        // as stored: the label's number minus 1
  uint16_t field = 0;       // fields: the field number
  uint8_t width = 0;        // fields: the display width
};

// How a run is shown. The letter that decides it is the code's high letter
// when there is one (other than K), else its low letter.
enum class TextRunKind : uint8_t {
  Text,                // plain characters, literal bytes included
  DoorLink,            // D
  NoteLink,            // N
  GraphicLink,         // G
  ActionLink,          // A
  ActionColouredLink,  // U
  Label,               // L
  Hilite,              // H
  InputField,          // I
  OutputField,         // O
  // A code of no known kind, read as a link only when every code counts as
  // known (text being marked for printing).
  OtherCode,
};

// How the code's bytes are laid out after the code word.
enum class CodeLayout : uint8_t {
  None,      // plain text
  Literal,   // one plain character stored behind a code word of 0
  Counted,   // code exactly L or H: a counted text
  Field,     // code exactly I or O: field reference and width, no text
  Targeted,  // every other code: a target, then a counted text
};

struct CardRun {
  TextRunKind kind = TextRunKind::Text;
  CodeLayout layout = CodeLayout::None;
  // The characters stored in the line: plain text, or the code's own text
  // (empty for a field, whose text is the field's value).
  std::string_view text;
  // Where the run's two code bytes lie, counted from the line's first byte
  // (after its length byte); for plain text, where its first character lies.
  uint16_t offset = 0;
  LinkCode code;

  // Whether the run is a link, input field or other thing the selection bar
  // can stand on.
  bool selectable() const;
};

// Why a line's runs stop.
enum class LineEnd : uint8_t {
  Complete,     // every byte read
  UnknownCode,  // a code of no known kind: the rest of the line is hidden
  DamagedCode,  // a code cut short or running past the line
};

struct CardLine {
  std::vector<CardRun> runs;
  LineEnd end = LineEnd::Complete;
};

struct LineReading {
  // Every code counts as known, an unknown one read as a link (text being
  // marked for printing).
  bool every_code_known = false;
};

// Decodes the bytes of one stored line (without its length byte) into
// `out`, reusing its storage. The runs view `bytes`, which must outlive them.
void decode_card_line(std::span<const uint8_t> bytes, CardLine& out, LineReading how = {});
CardLine decode_card_line(std::span<const uint8_t> bytes, LineReading how = {});

// The kind a code word is shown as; TextRunKind::Text for an unknown code.
TextRunKind text_run_kind_of_code(uint16_t code);

// The upper-case first letter or digit of a link's text, 0 when it has none
// (the key that selects the link).
uint16_t hot_letter_of(std::string_view text);

// The stored lines of a decoded section, one after another. A length byte
// that claims more than the section holds gives the bytes that are there.
class SectionLines {
 public:
  SectionLines(const uint8_t* data, size_t length) : data_(data), length_(length) {}
  // The next line's bytes; false once the section is used up.
  bool next(std::span<const uint8_t>& line);
  // Where the next line's length byte lies.
  size_t offset() const { return offset_; }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t offset_ = 0;
};

}  // namespace htx
