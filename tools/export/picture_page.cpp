// A picture card's page and its part of the text file.
#include <algorithm>

#include "engine/document/document_state.h"
#include "platform/pc/cp437.h"
#include "tools/export/cell_html.h"
#include "tools/export/html_page.h"
#include "tools/export/picture_export.h"

namespace htx::exporting {

namespace {

std::string coords(const std::vector<int>& shape) {
  std::string out;
  for (size_t i = 0; i < shape.size(); ++i) out += (i ? "," : "") + std::to_string(shape[i]);
  return out;
}

std::string image_map(const PictureExport& picture, const LinkResolver& links) {
  std::string out = "<map name=\"hotspots\">\n";
  for (const PictureHotspot& h : picture.hotspots) {
    const std::string href = h.target ? links.card_href(*h.target) : std::string();
    for (const std::vector<int>& shape : h.shapes) {
      if (shape.size() < 6) continue;
      out += "<area shape=\"poly\" coords=\"" + coords(shape) + "\"";
      if (href.empty()) out += " nohref title=\"runs an action in the reader, which a web page cannot\"";
      else out += " href=\"" + href + "\" alt=\"card " + card_label(h.target->topic, h.target->card) + "\"";
      out += ">\n";
    }
  }
  return out + "</map>\n";
}

// The ANSI screen's hotspot rectangles as links over its cells; where they
// overlap, the first hotspot wins, as a click does.
std::vector<CellOverlay> cell_hotspots(const PictureExport& picture, const LinkResolver& links) {
  std::vector<CellOverlay> overlays;
  std::vector<int> taken(size_t(picture.screen.rows) * size_t(picture.screen.width), 0);
  for (const PictureHotspot& h : picture.hotspots) {
    const std::string href = h.target ? links.card_href(*h.target) : std::string();
    if (!h.cells || href.empty()) continue;
    for (const std::vector<int>& r : h.shapes) {
      for (int row = std::max(r[1], 0); row <= std::min(r[3], picture.screen.rows - 1); ++row) {
        int first = std::max(r[0], 0), last = std::min(r[2], picture.screen.width - 1);
        while (first <= last && taken[size_t(row) * size_t(picture.screen.width) + size_t(first)]) ++first;
        int end = first;
        while (end <= last && !taken[size_t(row) * size_t(picture.screen.width) + size_t(end)]) ++end;
        if (first > last || end == first) continue;
        for (int c = first; c < end; ++c) taken[size_t(row) * size_t(picture.screen.width) + size_t(c)] = 1;
        overlays.push_back({row, first, end - 1, "<a href=\"" + href + "\">", "</a>"});
      }
    }
  }
  std::sort(overlays.begin(), overlays.end(),
            [](const CellOverlay& a, const CellOverlay& b) { return a.row != b.row ? a.row < b.row : a.first < b.first; });
  return overlays;
}

}  // namespace

std::string picture_card_page(const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
                              const PictureExport& picture, const LinkResolver& links) {
  std::string out;
  page_head(out, site, card_display_title(facts), PageFolder::topic);
  card_heading(out, site, facts, links);
  if (!picture.png.empty()) {
    out += "<img class=\"picture\" src=\"" + picture_file_name(facts.topic, facts.card) + "\" width=\"" +
           std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) + "\" alt=\"";
    append_escaped(out, card_display_title(facts));
    out += "\"";
    if (!picture.hotspots.empty()) out += " usemap=\"#hotspots\"";
    out += ">\n";
    if (!picture.hotspots.empty()) out += image_map(picture, links);
  } else if (picture.ansi) {
    out += "<pre class=\"screen ansi\">";
    append_cell_rows(out, picture.screen, cell_hotspots(picture, links));
    out += "</pre>\n";
  } else {
    out += "<p class=\"note\">This card draws nothing a page can show.</p>\n";
  }
  if (picture.jumps_to) {
    const std::string href = links.card_href(*picture.jumps_to);
    out += "<p>The card leads on to ";
    out += href.empty() ? "card " + card_label(picture.jumps_to->topic, picture.jumps_to->card)
                        : "<a href=\"" + href + "\">card " + card_label(picture.jumps_to->topic, picture.jumps_to->card) + "</a>";
    out += ".</p>\n";
  }
  if (!picture.left_out.empty()) {
    out += "<p class=\"note\">In the reader this card also runs";
    for (size_t i = 0; i < picture.left_out.size(); ++i)
      out += (i ? (i + 1 == picture.left_out.size() ? " and " : ", ") : " ") + picture.left_out[i];
    out += ", which a web page cannot.</p>\n";
  }
  event_notes(out, facts);
  page_foot(out);
  return out;
}

std::string picture_card_text(const CardFacts& facts, const PictureExport& picture) {
  std::string out = "(picture)\n";
  // An ANSI screen is text: its rows as they read, without the blanks at
  // their ends or the empty rows below.
  if (picture.ansi) {
    std::string rows;
    size_t kept = 0;
    for (int r = 0; r < picture.screen.rows; ++r) {
      std::string row;
      for (int c = 0; c < picture.screen.width; ++c) row += char(picture.screen.char_at(r, c));
      const size_t end = row.find_last_not_of(std::string_view(" \0\xFF", 3));
      rows += pc::cp437_to_utf8(end == std::string::npos ? "" : row.substr(0, end + 1)) + "\n";
      if (end != std::string::npos) kept = rows.size();
    }
    out += rows.substr(0, kept);
  }
  for (const PictureHotspot& h : picture.hotspots)
    if (h.target) out += "[hotspot -> " + card_label(h.target->topic, h.target->card) + "]\n";
  if (picture.jumps_to) out += "[-> " + card_label(picture.jumps_to->topic, picture.jumps_to->card) + "]\n";
  return out + "\n";
}

}  // namespace htx::exporting
