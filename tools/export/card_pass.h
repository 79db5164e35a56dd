// The walk over every card of an open document, in topic order: each card's
// record read, its facts kept for the index, its page (or its part of the
// text file) written. Cards that cannot be read are reported and skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/export/card_facts.h"
#include "tools/export/export_run.h"
#include "tools/export/link_resolver.h"
#include "tools/export/site_info.h"
#include "tools/export/site_search.h"

namespace htx {
struct Context;
}

namespace htx::exporting {

class OutputDir;
class Progress;

// A card as the index lists it.
struct IndexEntry {
  int topic = 0;
  int card = 0;
  std::string title;  // code page 437, "" when it has none
  bool skipped = false;
};

class CardPass {
 public:
  CardPass(Context& ctx, OutputDir& out, const ExportOptions& options);
  ~CardPass();
  // Exports every card, then the index and search pages (or the text file).
  void run(const std::string& document_file);
  ExportSummary summary() const { return summary_; }

 private:
  void read_topics();
  void export_card(CardRef ref);
  // Reports the pending error for a card and counts it skipped.
  void skip_card(const CardFacts& facts);
  std::string pending_message();
  void write(const std::string& name, const std::string& contents);
  std::optional<TargetCard> read_target(CardRef ref);
  void write_site_pages();

  Context& ctx_;
  OutputDir& out_;
  ExportOptions options_;
  std::unique_ptr<Progress> progress_;
  LinkResolver links_;
  SiteInfo site_;
  std::vector<IndexEntry> index_;
  std::string text_;  // the text file as it grows
  WordCollector words_;  // for a document without its own word index
  ExportSummary summary_;
  bool write_failed_ = false;
};

}  // namespace htx::exporting
