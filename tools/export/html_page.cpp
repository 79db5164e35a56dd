#include "tools/export/html_page.h"

#include <algorithm>
#include <vector>

#include "engine/content/card_line.h"
#include "engine/document/document_state.h"
#include "engine/loop/commands.h"
#include "tools/export/cell_html.h"
#include "tools/export/output_files.h"

namespace htx::exporting {

namespace {

constexpr const char* kActionNote = "runs an action in the reader, which a web page cannot";
constexpr const char* kMissingNote = "leads to a card the document does not have";

std::string attribute(std::string_view utf8) {
  std::string out;
  append_escaped_utf8(out, utf8);
  return out;
}

CellOverlay link_overlay(int row, int first, int last, const std::string& href) {
  return {row, first, last, "<a href=\"" + attribute(href) + "\">", "</a>"};
}

CellOverlay note_overlay(int row, int first, int last, const char* css_class, const char* note) {
  return {row, first, last, std::string("<span class=\"") + css_class + "\" title=\"" + note + "\">", "</span>"};
}

// The link of a node of the card text, or a note where it leads nowhere a
// page can go.
std::optional<CellOverlay> overlay_of(const LinkNode& node, const CardFacts& facts, int first_column,
                                      LinkResolver& links, std::vector<std::string>& notes) {
  const int row = node.line, first = node.first_column - first_column, last = node.last_column - first_column;
  if (node.kind == kLinkInputField) return std::nullopt;
  if (node.kind == kLinkMore) {
    if (!facts.more || !links.exists(*facts.more)) return note_overlay(row, first, last, "missing", kMissingNote);
    return link_overlay(row, first, last, links.card_href(*facts.more));
  }
  switch (text_run_kind_of_code(node.code.code)) {
    case TextRunKind::DoorLink:
    case TextRunKind::NoteLink:
    case TextRunKind::GraphicLink: {
      const std::string href = links.href(link_target(node), facts);
      if (href.empty()) return note_overlay(row, first, last, "missing", kMissingNote);
      return link_overlay(row, first, last, href);
    }
    case TextRunKind::ActionLink:
    case TextRunKind::ActionColouredLink:
      notes.push_back("A link marked with a dotted line " + std::string(kActionNote) + ".");
      return note_overlay(row, first, last, "action", kActionNote);
    default:
      return std::nullopt;
  }
}

// What a hot area of the bars does, as a page can do it.
std::string hot_area_href(const HotArea& area, const SiteInfo& site, const CardFacts& facts,
                          const LinkResolver& links) {
  auto card = [&](const std::optional<CardRef>& ref) { return ref ? links.card_href(*ref) : std::string(); };
  switch (ActionCode(area.command)) {
    case ActionCode::kJump: return links.card_href({area.target_topic, uint8_t(area.target_card)});
    case ActionCode::kNext: return card(facts.next);
    case ActionCode::kPrevious: return card(facts.prev);
    case ActionCode::kMore: return card(facts.more);
    case ActionCode::kOrigin: return card(facts.origin);
    case ActionCode::kHome: return card(site.home);
    case ActionCode::kHelp: return card(site.help);
    case ActionCode::kSearch: return kSearchPage;
    default: return "";
  }
}

void nav_link(std::string& out, const char* name, std::string_view href) {
  if (href.empty()) return;
  out += "<a href=\"";
  append_escaped_utf8(out, href);
  out += "\">";
  out += name;
  out += "</a>\n";
}

void nav_link(std::string& out, const char* name, const LinkResolver& links, const std::optional<CardRef>& ref) {
  if (ref) nav_link(out, name, links.card_href(*ref));
}

void append_anchor(std::string& out, const char* kind, int number) {
  out += "<a id=\"";
  out += kind;
  out += std::to_string(number);
  out += "\"></a>";
}

}  // namespace

std::string card_display_title(const CardFacts& facts) {
  if (!facts.title.empty()) return facts.title;
  return "Card " + card_label(facts.topic, facts.card);
}

void page_head(std::string& out, const SiteInfo& site, const std::string& title, PageFolder folder) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  if (folder == PageFolder::topic) out += kTopicFolderBase;
  out += "<title>";
  append_escaped(out, title);
  if (!site.document_title.empty()) {
    out += " - ";
    append_escaped(out, site.document_title);
  }
  out += "</title>\n<link rel=\"stylesheet\" href=\"";
  out += kStyleSheet;
  out += "\">\n</head>\n<body>\n";
}

void page_foot(std::string& out) { out += "</body>\n</html>\n"; }

void card_heading(std::string& out, const SiteInfo& site, const CardFacts& facts, const LinkResolver& links) {
  out += "<h1>";
  append_escaped(out, card_display_title(facts));
  out += " <small>(";
  out += card_label(facts.topic, facts.card);
  out += ")</small></h1>\n<nav>\n";
  nav_link(out, "More", links, facts.more);
  nav_link(out, "Next", links, facts.next);
  nav_link(out, "Previous", links, facts.prev);
  nav_link(out, "Origin", links, facts.origin);
  nav_link(out, "Home", links, site.home);
  nav_link(out, "Help", links, site.help);
  nav_link(out, "Index", kIndexPage);
  nav_link(out, "Search", kSearchPage);
  out += "</nav>\n";
}

void bar_rows(std::string& out, const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
              const LinkResolver& links, const CellRows& rows, const char* css_class) {
  if (rows.rows <= 0) return;
  std::vector<CellOverlay> overlays;
  for (int r = 0; r < rows.rows; ++r) {
    std::vector<CellOverlay> row;
    for (int i = 0; i < doc.hot_area_count; ++i) {
      const HotArea& area = doc.hot_areas[size_t(i)];
      if (area.row != rows.first_row + r || area.first_column > area.last_column || area.first_column < 0 ||
          area.last_column >= rows.width)
        continue;
      const std::string href = hot_area_href(area, site, facts, links);
      row.push_back(href.empty() ? note_overlay(r, area.first_column, area.last_column, "command",
                                                "a command of the reader, which a web page cannot give")
                                 : link_overlay(r, area.first_column, area.last_column, href));
    }
    std::sort(row.begin(), row.end(), [](const CellOverlay& a, const CellOverlay& b) { return a.first < b.first; });
    // Hot areas that overlap: the first one found on a cell wins, as a click does.
    int covered = -1;
    for (CellOverlay& o : row)
      if (o.first > covered) covered = o.last, overlays.push_back(std::move(o));
  }
  out += "<pre class=\"screen ";
  out += css_class;
  out += "\">";
  append_cell_rows(out, rows, overlays);
  out += "</pre>\n";
}

void event_notes(std::string& out, const CardFacts& facts) {
  if (facts.entry_event)
    out += "<p class=\"note\">In the reader, entering this card runs actions, which a web page cannot.</p>\n";
  if (facts.exit_event)
    out += "<p class=\"note\">In the reader, leaving this card runs actions, which a web page cannot.</p>\n";
}

std::string text_card_page(const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
                           const TextCapture& capture, LinkResolver& links) {
  std::string out;
  // Room for a screenful of text and its markup, so the page seldom grows.
  out.reserve(8192);
  page_head(out, site, card_display_title(facts), PageFolder::topic);
  card_heading(out, site, facts, links);
  bar_rows(out, doc, site, facts, links, capture.above, "bars above");
  std::vector<CellOverlay> overlays;
  std::vector<std::string> notes;
  for (const LinkNode& node : capture.links)
    if (auto o = overlay_of(node, facts, capture.text.first_column, links, notes)) overlays.push_back(std::move(*o));
  out += "<pre class=\"screen card\" id=\"card\">";
  append_cell_rows(out, capture.text, overlays, [&](int row, std::string& o) {
    if (row < facts.line_count) append_anchor(o, kLineAnchor, row);
    for (const auto& [number, line] : facts.labels)
      if ((line >= 0 && line < capture.text.rows ? line : 0) == row) append_anchor(o, kLabelAnchor, number);
  });
  out += "</pre>\n";
  bar_rows(out, doc, site, facts, links, capture.below, "bars below");
  if (!notes.empty()) out += "<p class=\"note\">" + notes.front() + "</p>\n";
  event_notes(out, facts);
  page_foot(out);
  return out;
}

std::string damaged_card_page(const SiteInfo& site, const CardFacts& facts, const std::string& why) {
  std::string out;
  page_head(out, site, card_display_title(facts), PageFolder::topic);
  out += "<h1>Card " + card_label(facts.topic, facts.card) + "</h1>\n<nav>\n<a href=\"" + std::string(kIndexPage) +
         "\">Index</a>\n</nav>\n<p>This card could not be read: ";
  append_escaped_utf8(out, why);
  out += "</p>\n";
  page_foot(out);
  return out;
}

std::string unknown_card_page(const SiteInfo& site, const CardFacts& facts, const LinkResolver& links) {
  std::string out;
  page_head(out, site, card_display_title(facts), PageFolder::topic);
  card_heading(out, site, facts, links);
  out += "<p class=\"note\">A card of a kind the reader does not show (type " + std::to_string(facts.type) +
         ").</p>\n";
  page_foot(out);
  return out;
}

}  // namespace htx::exporting
