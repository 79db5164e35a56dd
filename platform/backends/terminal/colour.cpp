#include "platform/backends/terminal/colour.h"

#include <climits>

namespace htx::term {

ColourDepth choose_colour_depth(std::string_view colorterm, std::string_view term,
                                int terminfo_colours) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::truecolor;
  if (terminfo_colours >= 256) return ColourDepth::indexed256;
  if (terminfo_colours < 0 && term.find("256color") != std::string_view::npos)
    return ColourDepth::indexed256;
  if (terminfo_colours >= 16) return ColourDepth::ansi16;
  if (terminfo_colours == 8 && term.substr(0, 5) == "xterm") return ColourDepth::ansi16;
  if (terminfo_colours == 0) return ColourDepth::monochrome;
  return ColourDepth::ansi8;
}

namespace {

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

constexpr int distance(Rgb a, int r, int g, int b) {
  const int dr = a.r - r, dg = a.g - g, db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

constexpr int nearest_of(Rgb colour) {
  int best = 16;
  int best_distance = INT_MAX;
  for (int i = 0; i < 216; ++i) {
    const int d = distance(colour, kCubeLevels[i / 36], kCubeLevels[(i / 6) % 6], kCubeLevels[i % 6]);
    if (d < best_distance) best_distance = d, best = 16 + i;
  }
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    const int d = distance(colour, level, level, level);
    if (d < best_distance) best_distance = d, best = 232 + i;
  }
  return best;
}

}  // namespace

int nearest_xterm256(Rgb colour) { return nearest_of(colour); }

AnsiColour ansi_for_vga(int vga_index) {
  // VGA orders the bits blue, green, red; ANSI orders them red, green, blue.
  const int number = ((vga_index & 1) << 2) | (vga_index & 2) | ((vga_index & 4) >> 2);
  return {number, (vga_index & 8) != 0};
}

namespace {

void append_number(std::string& out, int n) { out += std::to_string(n); }

void append_colour(std::string& out, int vga_index, bool background, ColourDepth depth) {
  out += ';';
  switch (depth) {
    case ColourDepth::truecolor: {
      const Rgb c = pc::kTextPalette[vga_index];
      out += background ? "48;2;" : "38;2;";
      append_number(out, c.r);
      out += ';';
      append_number(out, c.g);
      out += ';';
      append_number(out, c.b);
      return;
    }
    case ColourDepth::indexed256: {
      // Worked out when the program is built: nothing to search at start-up.
      static constexpr std::array<int, 16> nearest = [] {
        std::array<int, 16> table{};
        for (int i = 0; i < 16; ++i) table[i] = nearest_of(pc::kTextPalette[i]);
        return table;
      }();
      out += background ? "48;5;" : "38;5;";
      append_number(out, nearest[vga_index]);
      return;
    }
    case ColourDepth::ansi16: {
      const AnsiColour a = ansi_for_vga(vga_index);
      append_number(out, (background ? (a.bright ? 100 : 40) : (a.bright ? 90 : 30)) + a.number);
      return;
    }
    case ColourDepth::ansi8: {
      // Eight colours: a bright foreground is the bold form (which such
      // terminals show brighter); a bright background has no form and falls
      // to its dim half, the nearest of the eight.
      const AnsiColour a = ansi_for_vga(vga_index);
      if (!background && a.bright) out += "1;";
      append_number(out, (background ? 40 : 30) + a.number);
      return;
    }
    case ColourDepth::monochrome:
      out.pop_back();  // no colours: the look's renditions say it all
      return;
  }
}

int luminance(int vga_index) {
  const Rgb c = pc::kTextPalette[vga_index & 0x0F];
  return 30 * c.r + 59 * c.g + 11 * c.b;
}

// A look without colours: the lighter plane is the text's unless the field
// is lighter (reverse); bright text is bold; text like its field is hidden.
std::string mono_renditions(const Look& look) {
  std::string parts;
  if (look.foreground == look.background) return ";8";
  const bool reverse = luminance(look.background) > luminance(look.foreground);
  if (reverse) parts += ";7";
  else if (look.foreground & 8) parts += ";1";
  if (look.blink) parts += ";5";
  if (look.underline) parts += ";4";
  return parts;
}

}  // namespace

void append_look_sgr(std::string& out, const Look& look, ColourDepth depth) {
  if (depth == ColourDepth::monochrome) {
    out += "\x1b[0" + mono_renditions(look) + "m";
    return;
  }
  out += "\x1b[0";
  if (look.blink) out += ";5";
  if (look.underline) out += ";4";
  append_colour(out, look.foreground, false, depth);
  append_colour(out, look.background, true, depth);
  out += 'm';
}

void append_look_change(std::string& out, const Look& from, const Look& to, ColourDepth depth) {
  if (depth == ColourDepth::monochrome) {
    // Renditions are few: a change is sent whole, from a reset.
    if (mono_renditions(from) != mono_renditions(to)) append_look_sgr(out, to, depth);
    return;
  }
  std::string parts;
  if (from.blink != to.blink) parts += to.blink ? ";5" : ";25";
  if (from.underline != to.underline) parts += to.underline ? ";4" : ";24";
  if (depth == ColourDepth::ansi8) {
    // Bright foregrounds are bold here, and backgrounds have eight colours.
    const bool bold_before = from.foreground & 8, bold_now = to.foreground & 8;
    if (bold_before != bold_now) parts += bold_now ? ";1" : ";22";
    if ((from.foreground & 7) != (to.foreground & 7))
      append_colour(parts, to.foreground & 7, false, depth);
    if ((from.background & 7) != (to.background & 7)) append_colour(parts, to.background, true, depth);
  } else {
    if (from.foreground != to.foreground) append_colour(parts, to.foreground, false, depth);
    if (from.background != to.background) append_colour(parts, to.background, true, depth);
  }
  if (parts.empty()) return;
  out += "\x1b[";
  out.append(parts, 1);
  out += 'm';
}

void append_attribute_sgr(std::string& out, uint8_t attr, bool blink, ColourDepth depth) {
  append_look_sgr(out, colour_look(attr, blink), depth);
}

void append_mono_attribute_sgr(std::string& out, uint8_t attr, bool blink, ColourDepth depth) {
  append_look_sgr(out, mono_look(attr, blink), depth);
}

}  // namespace htx::term
