#include "tools/export/site_pages.h"

#include <cstdio>

#include "platform/pc/cp437.h"
#include "tools/export/cell_html.h"
#include "tools/export/html_page.h"
#include "tools/export/output_files.h"

namespace htx::exporting {

namespace {

// A code page 437 text as a JavaScript string literal.
void append_js_string(std::string& out, std::string_view cp437) {
  out += '"';
  for (const char ch : pc::cp437_to_utf8(cp437)) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == '<') {
      // "<" too, so that no "</script>" can close the data early.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
}

std::string site_title(const SiteInfo& site) {
  return site.document_title.empty() ? pc::utf8_to_cp437(site.document_file) : site.document_title;
}

void append_titles(std::string& out, const std::vector<CardTitle>& titles, const LinkResolver& links) {
  if (titles.empty()) return;
  out += "<h2>Titled cards</h2>\n<ul class=\"titles\">\n";
  for (const CardTitle& t : titles) {
    const std::string href = links.card_href({int16_t(t.topic), uint8_t(t.card)});
    out += "<li>";
    if (!href.empty()) out += "<a href=\"" + href + "\">";
    append_escaped(out, t.title);
    if (!href.empty()) out += "</a>";
    out += " <small>(" + card_label(t.topic, t.card) + ")</small></li>\n";
  }
  out += "</ul>\n";
}

}  // namespace

std::string index_page(const SiteInfo& site, const std::vector<IndexEntry>& cards,
                       const std::vector<CardTitle>& titles, const LinkResolver& links) {
  std::string out;
  page_head(out, site, "Index", PageFolder::top);
  out += "<h1>";
  append_escaped(out, site_title(site));
  out += "</h1>\n<nav>\n";
  if (site.home) out += "<a href=\"" + links.card_href(*site.home) + "\">Start</a>\n";
  out += std::string("<a href=\"") + kSearchPage + "\">Search</a>\n</nav>\n";
  append_titles(out, titles, links);
  out += "<h2>Topics</h2>\n";
  int topic = -1;
  for (const IndexEntry& e : cards) {
    if (e.topic != topic) {
      if (topic >= 0) out += "</ul>\n";
      topic = e.topic;
      out += "<h3 id=\"topic-" + std::to_string(topic) + "\">Topic " + std::to_string(topic) + "</h3>\n<ul>\n";
    }
    out += "<li><a href=\"" + page_name(e.topic, e.card) + "\">" + card_label(e.topic, e.card) + "</a>";
    if (!e.title.empty()) {
      out += " ";
      append_escaped(out, e.title);
    }
    if (e.skipped) out += " <span class=\"note\">(could not be read)</span>";
    out += "</li>\n";
  }
  if (topic >= 0) out += "</ul>\n";
  page_foot(out);
  return out;
}

std::string search_page(const SiteInfo& site) {
  std::string out;
  page_head(out, site, "Search", PageFolder::top);
  out += "<h1>Search</h1>\n<nav>\n<a href=\"";
  out += kIndexPage;
  out +=
      "\">Index</a>\n</nav>\n"
      "<form id=\"search\" onsubmit=\"return false\">\n"
      "<label for=\"word\">Word:</label> <input id=\"word\" type=\"search\" autocomplete=\"off\" autofocus>\n"
      "</form>\n"
      "<noscript><p class=\"note\">Searching needs script; the index lists every card.</p></noscript>\n"
      "<div id=\"results\"></div>\n";
  out += std::string("<script src=\"") + kSearchData + "\"></script>\n<script src=\"" + kSearchScript +
         "\"></script>\n";
  page_foot(out);
  return out;
}

std::string search_data(const std::vector<std::pair<std::string, WordCards>>& words,
                        const std::vector<IndexEntry>& cards) {
  std::string out = "var HTX_TITLES = {\n";
  for (const IndexEntry& e : cards) {
    if (e.title.empty()) continue;
    out += "\"" + card_label(e.topic, e.card) + "\":";
    append_js_string(out, e.title);
    out += ",\n";
  }
  out += "};\n// word, cards holding it, then topic, card (from 1), line of each card listed\nvar HTX_WORDS = [\n";
  for (const auto& [word, places] : words) {
    out += "[";
    append_js_string(out, word);
    out += "," + std::to_string(places.cards) + ",[";
    for (size_t i = 0; i < places.places.size(); ++i) {
      const WordPlace& p = places.places[i];
      if (i) out += ',';
      out += std::to_string(p.topic) + "," + std::to_string(p.card + 1) + "," + std::to_string(p.line);
    }
    out += "]],\n";
  }
  out += "];\n";
  return out;
}

std::string search_script() {
  return R"JS(// Finds the words that begin with what is typed and lists the cards
// that hold them, each a link to the line where the word stands.
(function () {
  var input = document.getElementById("word");
  var results = document.getElementById("results");
  function clear(node) { while (node.firstChild) node.removeChild(node.firstChild); }
  function show() {
    clear(results);
    var typed = input.value.trim().toLowerCase();
    if (!typed) return;
    var shown = 0;
    for (var i = 0; i < HTX_WORDS.length && shown < 50; ++i) {
      var entry = HTX_WORDS[i];
      if (entry[0].lastIndexOf(typed, 0) !== 0) continue;
      ++shown;
      var head = document.createElement("h2");
      head.textContent = entry[0] + " (" + entry[1] + (entry[1] === 1 ? " card)" : " cards)");
      results.appendChild(head);
      var list = document.createElement("ul");
      var places = entry[2];
      for (var k = 0; k + 2 < places.length; k += 3) {
        var label = places[k] + "-" + places[k + 1];
        var item = document.createElement("li");
        var link = document.createElement("a");
        link.href = "topic-" + places[k] + "/card-" + places[k + 1] + ".html#line-" + places[k + 2];
        link.textContent = HTX_TITLES[label] ? HTX_TITLES[label] + " (" + label + ")" : "Card " + label;
        item.appendChild(link);
        list.appendChild(item);
      }
      results.appendChild(list);
    }
    if (!shown) {
      var none = document.createElement("p");
      none.textContent = "No word begins with \u201c" + typed + "\u201d.";
      results.appendChild(none);
    }
  }
  input.addEventListener("input", show);
  var asked = /[?&]q=([^&]*)/.exec(window.location.search);
  if (asked) { input.value = decodeURIComponent(asked[1].replace(/\+/g, " ")); }
  show();
})();
)JS";
}

}  // namespace htx::exporting
