// A picture card as a page: its action list run for its drawing records
// only (SET, TRYMODE, GRAPHIC, GBOX, GTEXT, ANSI and HOTSPOT, with IF, GOTO
// and STOP steering them), never a record that waits, asks, plays or starts
// a program. A graphics screen becomes a PNG with its hotspots as an image
// map; an ANSI screen becomes coloured text with its hotspots as links.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/document/card_ref.h"
#include "tools/export/card_facts.h"
#include "tools/export/link_resolver.h"
#include "tools/export/screen_capture.h"
#include "tools/export/site_info.h"

namespace htx {
struct Context;
struct DocumentState;
}

namespace htx::exporting {

// A hotspot as a page can offer it.
struct PictureHotspot {
  bool cells = false;  // an ANSI screen's rectangles of cells, else polygons in pixels
  std::vector<std::vector<int>> shapes;  // x, y pairs of corners; or left, top, right, bottom cells
  std::optional<CardRef> target;         // the card it leads to, when it leads to one
};

struct PictureExport {
  std::string png;          // the graphics screen, empty when none was drawn
  int width = 0, height = 0;
  bool ansi = false;        // an ANSI screen was drawn (in `screen`)
  CellRows screen;
  std::vector<PictureHotspot> hotspots;
  std::optional<CardRef> jumps_to;  // the list leads on to another card
  // The records that only a running reader performs, by name ("RUN", ...).
  std::vector<std::string> left_out;
};

// Runs the drawing records of the current picture card (its record read).
// False (last_error set) when the card's content cannot be read.
bool capture_picture_card(Context& ctx, CardFacts& facts, PictureExport& out);

std::string picture_file_name(int topic, int card_index);
std::string picture_card_page(const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
                              const PictureExport& picture, const LinkResolver& links);
// The card's lines in the text file: its hotspots and where it leads.
std::string picture_card_text(const CardFacts& facts, const PictureExport& picture);

}  // namespace htx::exporting
