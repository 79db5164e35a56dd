// Stored card lines written back in the brace notation of the source, read
// through the same card-line reader the reader draws with, so that what the
// inspector shows is what the reader sees in the bytes.
#include <cstdio>
#include <span>

#include "engine/content/card_line.h"
#include "engine/document/card_ref.h"
#include "tools/builder/source_parser.h"

namespace htx::build {

namespace {

std::string visible(std::string_view bytes, bool in_code) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '{' || c == '}' || (in_code && c == '|')) {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The notation's name of a link code: one of the five link letters, else the
// code word's own letters.
std::string link_head(uint16_t code) {
  switch (code) {
    case 'D': return "door";
    case 'N': return "note";
    case 'G': return "graphic";
    case 'A': return "action";
    case 'U': return "action-coloured";
    default: break;
  }
  std::string head = "code ";
  if (code >> 8) head += char(code >> 8);
  head += char(code & 0xFF);
  return head;
}

std::string target_text(const LinkCode& code) {
  char buf[48];
  const CardRef ref = decode_card_ref(code.ref_bytes);
  std::snprintf(buf, sizeof buf, " %d %u", int(ref.topic), unsigned(ref.card));
  const std::string card = buf;
  switch (code.target_kind) {
    case 1: return " line " + std::to_string(code.line);
    case 2: return " label " + std::to_string(code.label + 1);
    case 3: return card;
    case 4: return card + " line " + std::to_string(code.line);
    case 5: return card + " label " + std::to_string(code.label + 1);
    default: return "";
  }
}

std::string describe_run(const CardRun& run) {
  switch (run.layout) {
    case CodeLayout::None: return visible(run.text, false);
    case CodeLayout::Literal: return "{byte " + std::to_string(uint8_t(run.text[0])) + "}";
    case CodeLayout::Counted:
      return std::string(run.code.code == 'L' ? "{label|" : "{hilite|") + visible(run.text, true) + "}";
    case CodeLayout::Field:
      return std::string(run.code.code == 'I' ? "{input " : "{output ") + std::to_string(run.code.field) + " " +
             std::to_string(run.code.width) + "}";
    case CodeLayout::Targeted:
      return "{" + link_head(run.code.code) + target_text(run.code) + "|" + visible(run.text, true) + "}";
  }
  return "";
}

}  // namespace

std::string describe_text_line(std::string_view bytes) {
  // Every code is shown, known to the reader or not.
  const CardLine line = decode_card_line(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), {.every_code_known = true});
  std::string out;
  for (const CardRun& run : line.runs) out += describe_run(run);
  if (line.end != LineEnd::Complete) out += "{damaged code}";
  return out;
}

}  // namespace htx::build
