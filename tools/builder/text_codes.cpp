#include "tools/builder/text_codes.h"

namespace htx::build {

namespace {

std::string opener(uint16_t code) {
  std::string out;
  out += char(kCodeOpener);
  out += char(code >> 8);
  out += char(code & 0xFF);
  return out;
}

void append_ref(std::string& out, const CardRef& ref) {
  uint8_t b[3];
  encode_card_ref(ref, b);
  out.append(reinterpret_cast<const char*>(b), 3);
}

void append_counted(std::string& out, std::string_view text) {
  out += char(text.size());
  out.append(text.substr(0, 255));
}

}  // namespace

std::string link_code(uint16_t code, const LinkTarget& target, std::string_view text) {
  std::string out = opener(code);
  out += char(target.kind);
  switch (target.kind) {
    case 1:
      out += char(target.line >> 8);
      out += char(target.line & 0xFF);
      break;
    case 2:
      out += char(target.label - 1);
      break;
    case 3:
      append_ref(out, target.card);
      break;
    case 4:
      append_ref(out, target.card);
      out += char(target.line >> 8);
      out += char(target.line & 0xFF);
      break;
    case 5:
      append_ref(out, target.card);
      out += char(target.label - 1);
      break;
    default:
      break;
  }
  append_counted(out, text);
  return out;
}

std::string label_code(std::string_view text) {
  std::string out = opener('L');
  append_counted(out, text);
  return out;
}

std::string hilite_code(std::string_view text) {
  std::string out = opener('H');
  append_counted(out, text);
  return out;
}

static std::string field_code(uint16_t letter, uint16_t field, uint8_t width) {
  std::string out = opener(letter);
  out += char(0);  // a byte the reader does not use
  out += char(field >> 8);
  out += char(field & 0xFF);
  out += char(width);
  return out;
}

std::string input_field_code(uint16_t field, uint8_t width) { return field_code('I', field, width); }
std::string output_field_code(uint16_t field, uint8_t width) { return field_code('O', field, width); }

std::string literal_byte(uint8_t byte) {
  std::string out = opener(0);
  out += char(byte);
  return out;
}

}  // namespace htx::build
