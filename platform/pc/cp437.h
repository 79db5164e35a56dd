// Code page 437, the PC's character set, against Unicode, and the UTF-8
// helpers used wherever engine text (cp437 bytes) meets a Linux user: the
// terminal, typed input, screen dumps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace htx::pc {

// The glyph the PC shows for a byte: 01h-1Fh are the PC's symbols (☺ ☻ ♥ ...),
// 7Fh ⌂, F0h ≡, FFh a no-break space. 00h maps to U+0000 so that every byte
// has its own code point; a display shows it as a blank.
char32_t cp437_to_unicode(uint8_t byte);

// The byte that shows a code point, or nothing when code page 437 has none.
// A few look-alikes are accepted too (β for ß, μ for µ, Ω ohm sign for Ω).
std::optional<uint8_t> unicode_to_cp437(char32_t code_point);

// UTF-8.
void append_utf8(std::string& out, char32_t code_point);
// Decodes one code point at `pos` and moves past it; an invalid or truncated
// sequence gives nothing and moves past one byte.
std::optional<char32_t> decode_utf8(std::string_view text, size_t& pos);

// Whole strings. Characters without a cp437 byte become `missing`.
std::string cp437_to_utf8(std::string_view bytes);
std::string utf8_to_cp437(std::string_view text, uint8_t missing = '?');

}  // namespace htx::pc
