// Code page 437 for a terminal whose character set is not UTF-8: every byte
// becomes one printable ASCII character that looks like it, so that boxes,
// bars and the scroll bar keep their shape and every cell stays one column.
#include <string_view>

#include "platform/backends/terminal/screen_renderer.h"
#include "platform/pc/cp437.h"

namespace htx::term {
namespace {

// Pairs of a UTF-8 character and its stand-in. Box lines not listed here
// are corners, tees or crossings and become '+'.
constexpr std::string_view kStandIns =
    "─-═-│|║|░:▒%▓#█#▀#▄#▌#▐#■#▬#"
    "↑^↓v→>←<↕|↔-▲^▼v►>◄<↨|⌂^"
    "☺o☻o♥*♦*♣*♠*•o◘o○o◙o♂o♀o♪d♫d☼*∟L"
    "ÇCüuéeâaäaàaåaçcêeëeèeïiîiìiÄAÅAÉEæaÆAôoöoòoûuùuÿyÖOÜU"
    "¢c£L¥Y₧PƒfáaíióoúuñnÑNªaºo¿?⌐-¬-½/¼/¡!«<»>"
    "αaßsΓGπpΣEσsµuτtΦOΘOΩOδd∞8φoεe∩n≡=±+≥>≤<⌠|⌡|÷/≈~°o∙.·.√vⁿn²2";

char stand_in_for(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<char>(code_point);
  if (code_point == 0 || code_point == 0xA0) return ' ';
  size_t pos = 0;
  while (pos < kStandIns.size()) {
    const std::optional<char32_t> shown = pc::decode_utf8(kStandIns, pos);
    const char ascii = kStandIns[pos++];
    if (shown && *shown == code_point) return ascii;
  }
  if (code_point >= 0x2500 && code_point <= 0x257F) return '+';
  return '?';
}

GlyphTable make_ascii_glyphs() {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    table.bytes[byte][0] = stand_in_for(pc::cp437_to_unicode(static_cast<uint8_t>(byte)));
    table.length[byte] = 1;
  }
  return table;
}

}  // namespace

const GlyphTable& ascii_glyphs() {
  static const GlyphTable table = make_ascii_glyphs();
  return table;
}

}  // namespace htx::term
