// What every page of a site shares: the document's title, its home and help
// cards, and where the site's own pages are.
#pragma once

#include <optional>
#include <string>

#include "engine/document/card_ref.h"

namespace htx::exporting {

struct SiteInfo {
  std::string document_title;  // code page 437
  std::string document_file;   // the document's file name, UTF-8
  std::optional<CardRef> home;  // the start card, when the document has it
  std::optional<CardRef> help;
};

constexpr const char* kIndexPage = "index.html";
constexpr const char* kSearchPage = "search.html";
constexpr const char* kStyleSheet = "style.css";

}  // namespace htx::exporting
