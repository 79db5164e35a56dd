#include "engine/ui/copying.h"

#include <algorithm>

#include "engine/content/card_lines.h"
#include "engine/context.h"
#include "engine/ui/print_text.h"
#include "platform/pc/cp437.h"
#include "platform/pc/printer.h"

namespace htx {

std::string card_text_for_copy(Context& ctx, const MarkedBlock* block) {
  const PrintRange range = print_range(*ctx.document, block);
  CardLines lines(ctx);
  std::string text;
  std::span<const uint8_t> bytes;
  for (int line = range.first; line <= range.last; ++line) {
    if (!lines.line(line, bytes)) return {};
    std::string shown;
    print_line(ctx, bytes, shown, range.cut_of(line));
    shown.resize(shown.size() - 2);  // the printer's CR LF
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\0')) shown.pop_back();
    text += pc::cp437_to_utf8(shown) + "\n";
  }
  return text;
}

bool copy_card_text(Context& ctx, const MarkedBlock* block) {
  if (!ctx.document) return false;
  const std::string text = card_text_for_copy(ctx, block);
  if (text.empty()) return false;
  pc::copy_to_clipboard(ctx.machine, text);
  return true;
}

}  // namespace htx
