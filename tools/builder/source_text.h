// The characters of a document source: authors write UTF-8, documents hold
// code page 437, so each source line is converted before it is parsed.
#pragma once

#include <string>
#include <string_view>

namespace htx::build {

// The source without the UTF-8 byte-order mark an editor may put first.
std::string_view without_byte_order_mark(std::string_view source);

// A line of UTF-8 text as code page 437 bytes (ASCII stays as it is). False,
// with "column N: reason" (N counts characters from 1), for a character the
// code page lacks or bytes that are not UTF-8.
bool source_line_to_cp437(std::string_view line, std::string& out, std::string& error);

}  // namespace htx::build
