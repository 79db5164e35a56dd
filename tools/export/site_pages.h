// The site's own pages: the index of every topic and card (with the card
// titles of the document's .TRG file where it has one) and the search page,
// whose words come as a script of data beside it so that it works from the
// file system with no server. Reading the card pages needs no script.
#pragma once

#include <string>
#include <vector>

#include "tools/export/card_pass.h"
#include "tools/export/link_resolver.h"
#include "tools/export/site_info.h"
#include "tools/export/site_search.h"

namespace htx::exporting {

constexpr const char* kSearchData = "search-data.js";
constexpr const char* kSearchScript = "search.js";

std::string index_page(const SiteInfo& site, const std::vector<IndexEntry>& cards,
                       const std::vector<CardTitle>& titles, const LinkResolver& links);
std::string search_page(const SiteInfo& site);
std::string search_data(const std::vector<std::pair<std::string, WordCards>>& words,
                        const std::vector<IndexEntry>& cards);
std::string search_script();

}  // namespace htx::exporting
