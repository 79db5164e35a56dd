// One card's page: its title, the navigation links (More, next, previous,
// origin, home, the index and search), the screen rows of the bars with
// their hot areas as links, and the card's text as coloured cells with its
// links, labels and lines as links and anchors. What only a running reader
// can do (action links, card events, commands of the bars) is plain text
// with a note.
#pragma once

#include <string>

#include "tools/export/card_facts.h"
#include "tools/export/link_resolver.h"
#include "tools/export/screen_capture.h"
#include "tools/export/site_info.h"

namespace htx {
struct DocumentState;
}

namespace htx::exporting {

// Where a page stands: the index and search pages at the site's top, a
// card's page in its topic's folder.
enum class PageFolder { top, topic };

// The parts of a page around its body, appended to `out`.
void page_head(std::string& out, const SiteInfo& site, const std::string& title, PageFolder folder);
void page_foot(std::string& out);
// The card's heading and navigation links.
void card_heading(std::string& out, const SiteInfo& site, const CardFacts& facts, const LinkResolver& links);
// The rows outside the card window with the document's hot areas as links.
void bar_rows(std::string& out, const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
              const LinkResolver& links, const CellRows& rows, const char* css_class);
// The notes of what a running reader does with the card.
void event_notes(std::string& out, const CardFacts& facts);

std::string text_card_page(const DocumentState& doc, const SiteInfo& site, const CardFacts& facts,
                           const TextCapture& capture, LinkResolver& links);
// The page of a card that could not be read, so that links to it still
// lead somewhere; `why` is the reader's message.
std::string damaged_card_page(const SiteInfo& site, const CardFacts& facts, const std::string& why);
// The page of a card of a kind the reader does not show.
std::string unknown_card_page(const SiteInfo& site, const CardFacts& facts, const LinkResolver& links);

// The title a page shows for a card: its own, else "Card 12-3".
std::string card_display_title(const CardFacts& facts);

}  // namespace htx::exporting
