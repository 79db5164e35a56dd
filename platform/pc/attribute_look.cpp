#include "platform/pc/attribute_look.h"

namespace htx::pc {

Look colour_look(uint8_t attr, bool blink) {
  Look look;
  look.foreground = attr & 0x0F;
  look.background = blink ? (attr >> 4) & 0x07 : (attr >> 4) & 0x0F;
  look.blink = blink && (attr & 0x80);
  return look;
}

Look mono_look(uint8_t attr, bool blink) {
  Look look;
  look.blink = blink && (attr & 0x80);
  look.foreground = (attr & 0x08) ? 15 : 7;
  switch (attr & 0x77) {
    case 0x00:  // nothing shows
      look.foreground = 0;
      break;
    case 0x70:  // reverse: dark on the light field
      look.foreground = 0;
      look.background = 7;
      break;
    default:
      look.underline = (attr & 0x07) == 0x01;
      break;
  }
  // Bit 7 without blinking brightens a dark field.
  if (!blink && (attr & 0x80) && look.background == 0 && look.foreground != 0) look.background = 8;
  return look;
}

}  // namespace htx::pc
