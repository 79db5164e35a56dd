// Where a DOS name (code page 437 bytes, as the engine holds all its text)
// meets a Linux name (normally UTF-8). A Linux name is seen by the engine in
// code page 437 when it is UTF-8 and every character has a byte there;
// any other name is handed over byte for byte, so that it can still be found
// and opened even though it cannot be shown properly.
#include "platform/dos/dos_internal.h"
#include "platform/pc/cp437.h"

namespace htx::dos {

std::string dos_name_to_linux(std::string_view dos_name) {
  std::string out;
  out.reserve(dos_name.size());
  for (char c : dos_name) {
    const auto byte = static_cast<uint8_t>(c);
    // Below 80h the two agree; control bytes are not turned into the PC's
    // symbols, since they are no characters of a name.
    if (byte < 0x80)
      out += c;
    else
      pc::append_utf8(out, pc::cp437_to_unicode(byte));
  }
  return out;
}

std::string linux_name_to_dos(std::string_view linux_name) {
  std::string out;
  out.reserve(linux_name.size());
  size_t pos = 0;
  while (pos < linux_name.size()) {
    const auto lead = static_cast<uint8_t>(linux_name[pos]);
    if (lead < 0x80) {
      out += linux_name[pos++];
      continue;
    }
    auto code_point = pc::decode_utf8(linux_name, pos);
    auto byte = code_point ? pc::unicode_to_cp437(*code_point) : std::nullopt;
    // Only a byte that turns back into the same character: a look-alike
    // would create a different file from the one that was listed.
    if (!byte || *byte < 0x80 || pc::cp437_to_unicode(*byte) != *code_point)
      return std::string(linux_name);
    out += static_cast<char>(*byte);
  }
  return out;
}

char fold_dos_char(char c) {
  const auto byte = static_cast<uint8_t>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + ('a' - 'A'));
  // The letters code page 437 has in both cases.
  switch (byte) {
    case 0x80: return '\x87';  // Ç ç
    case 0x9A: return '\x81';  // Ü ü
    case 0x90: return '\x82';  // É é
    case 0x8E: return '\x84';  // Ä ä
    case 0x8F: return '\x86';  // Å å
    case 0x92: return '\x91';  // Æ æ
    case 0x99: return '\x94';  // Ö ö
    case 0xA5: return '\xA4';  // Ñ ñ
    default: return c;
  }
}

}  // namespace htx::dos
