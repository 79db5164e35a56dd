#include "tools/export/card_pass.h"

#include <unistd.h>

#include <algorithm>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/ui/file_names.h"
#include "platform/pc/cp437.h"
#include "tools/builder/document_inspector.h"
#include "tools/export/cell_html.h"
#include "tools/export/html_page.h"
#include "tools/export/output_files.h"
#include "tools/export/picture_export.h"
#include "tools/export/progress.h"
#include "tools/export/screen_capture.h"
#include "tools/export/site_pages.h"
#include "tools/export/text_export.h"

namespace htx::exporting {

namespace {

// Reads a card's record and makes it the current card, as entering it does.
bool reads_as_card(Context& ctx, CardRef ref) {
  ctx.last_error = 0;
  if (!locate_card(ctx, ref.topic, ref.card) || !read_card_header(ctx)) return false;
  ctx.document->current_topic = ref.topic;
  ctx.document->current_card = ref.card;
  return true;
}

std::string text_file_name(const std::string& document_file) {
  const size_t dot = document_file.find_last_of('.');
  return (dot == std::string::npos || dot == 0 ? document_file : document_file.substr(0, dot)) + ".txt";
}

}  // namespace

CardPass::CardPass(Context& ctx, OutputDir& out, const ExportOptions& options)
    : ctx_(ctx), out_(out), options_(options), links_([this](CardRef ref) { return read_target(ref); }) {}

CardPass::~CardPass() = default;

std::optional<TargetCard> CardPass::read_target(CardRef ref) {
  if (!reads_as_card(ctx_, ref)) {
    ctx_.last_error = 0;
    return std::nullopt;
  }
  const CardFacts facts = current_card_facts(ctx_);
  TargetCard t;
  t.line_count = facts.line_count;
  t.scrolls = facts.scrolls;
  for (const auto& [number, line] : facts.labels) t.labels.push_back(number);
  return t;
}

std::string CardPass::pending_message() {
  const std::string file = shown_file_name(ctx_, ctx_.current_file_name);
  std::string text = build::error_message(ctx_.last_error > 0 ? ctx_.last_error : 8, file);
  if (text.find(file) == std::string::npos) text += " (" + file + ")";
  ctx_.last_error = 0;
  return text;
}

void CardPass::write(const std::string& name, const std::string& contents) {
  if (write_failed_) return;
  if (out_.write(name, contents)) return;
  if (progress_) progress_->clear();
  std::fprintf(options_.messages, "htxexport: %s\n", out_.error().c_str());
  write_failed_ = true;
  summary_.status = 1;
}

void CardPass::read_topics() {
  const DirectoryInfo& dir = *ctx_.document->directory;
  std::vector<int> topics(dir.topic_numbers.data(), dir.topic_numbers.data() + dir.topic_count);
  std::sort(topics.begin(), topics.end());
  topics.erase(std::unique(topics.begin(), topics.end()), topics.end());
  for (const int topic : topics) {
    // Locating any card of the topic puts its block at the head of the
    // cache, where its bitmap says which cards exist.
    ctx_.last_error = 0;
    locate_card(ctx_, topic, 0);
    const TopicBlock* block = dir.block_cache;
    if (!block || block->topic != topic) {
      std::fprintf(options_.messages, "htxexport: topic %d: %s\n", topic, pending_message().c_str());
      summary_.status = 1;
      continue;
    }
    std::array<uint8_t, 32> bitmap;
    std::copy(block->data, block->data + 32, bitmap.begin());
    links_.add_topic(topic, bitmap);
  }
}

void CardPass::skip_card(const CardFacts& facts) {
  const std::string why = pending_message();
  if (progress_) progress_->clear();
  std::fprintf(options_.messages, "htxexport: card %s: %s\n", card_label(facts.topic, facts.card).c_str(),
               why.c_str());
  ++summary_.skipped;
  summary_.status = 1;
  index_.push_back({facts.topic, facts.card, facts.title, true});
  // Links to the card still lead to a page, which says why it is empty.
  if (options_.format == ExportFormat::html)
    write(page_name(facts.topic, facts.card), damaged_card_page(site_, facts, why));
}

void CardPass::export_card(CardRef ref) {
  CardFacts facts;
  facts.topic = ref.topic;
  facts.card = ref.card;
  if (!reads_as_card(ctx_, ref)) return skip_card(facts);
  facts = current_card_facts(ctx_);
  links_.remember(facts);
  const bool html = options_.format == ExportFormat::html;
  const std::string page = page_name(facts.topic, facts.card);
  if (facts.type == kTextCard) {
    if (html) {
      TextCapture capture;
      const bool read = capture_text_card(ctx_, facts, capture, [&](int line, const CardLine& decoded) {
        words_.add_line(facts.topic, facts.card, line, decoded);
      });
      if (!read) return skip_card(facts);
      write(page, text_card_page(*ctx_.document, site_, facts, capture, links_));
    } else {
      const std::string heading = text_card_heading(facts);
      std::string body;
      if (!append_text_card(ctx_, facts, body)) return skip_card(facts);
      text_ += heading + body;
    }
  } else if (facts.type == kPictureCard) {
    PictureExport picture;
    if (!capture_picture_card(ctx_, facts, picture)) return skip_card(facts);
    if (html) {
      if (!picture.png.empty()) write(picture_file_name(facts.topic, facts.card), picture.png);
      write(page, picture_card_page(*ctx_.document, site_, facts, picture, links_));
    } else {
      text_ += text_card_heading(facts) + picture_card_text(facts, picture);
    }
  } else if (html) {
    write(page, unknown_card_page(site_, facts, links_));
  } else {
    text_ += text_card_heading(facts);
  }
  index_.push_back({facts.topic, facts.card, facts.title, false});
  ++summary_.cards;
}

void CardPass::run(const std::string& document_file) {
  DocumentState& doc = *ctx_.document;
  site_.document_title = doc.document_title;
  site_.document_file = document_file;
  read_topics();
  doc.redraw_all = 1;  // nothing of the document is on the screen yet
  const CardRef start = starts_at_alt_start(doc) ? doc.alt_start_ref : doc.start_ref;
  if (links_.exists(start)) site_.home = start;
  if (has_help_card(doc) && links_.exists(doc.help_ref)) site_.help = doc.help_ref;
  const std::vector<CardRef> cards = links_.all_cards();
  progress_ = std::make_unique<Progress>(options_.messages, options_.progress, int(cards.size()));
  if (options_.format == ExportFormat::text)
    text_ = text_document_heading(doc.document_title.empty() ? document_file : pc::cp437_to_utf8(doc.document_title));
  size_t done = 0;
  for (const CardRef ref : cards) {
    if (write_failed_ || done >= options_.most_cards) break;
    export_card(ref);
    progress_->step(int(++done));
  }
  progress_->clear();
  if (write_failed_) return;
  if (options_.format == ExportFormat::text) return write(text_file_name(document_file), text_);
  write_site_pages();
}

void CardPass::write_site_pages() {
  write(kStyleSheet, style_sheet());
  SiteSearch search = gather_search(ctx_, words_);
  if (!search.problem.empty())
    std::fprintf(options_.messages, "htxexport: the search page has no words: %s\n", search.problem.c_str());
  write(kIndexPage, index_page(site_, index_, search.titles, links_));
  write(kSearchPage, search_page(site_));
  write(kSearchData, search_data(search.words, index_));
  write(kSearchScript, search_script());
}

}  // namespace htx::exporting
