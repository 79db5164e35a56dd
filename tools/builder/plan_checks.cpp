#include "tools/builder/plan_checks.h"

#include <memory>
#include <optional>
#include <set>

#include "engine/content/card_line.h"
#include "engine/content/card_text.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "tools/builder/card_writer.h"

namespace htx::build {

namespace {

using CardSet = std::set<std::pair<int, int>>;

std::string ref_words(const CardRef& ref) { return std::to_string(ref.topic) + " " + std::to_string(ref.card); }

CardSet cards_of(const DocumentPlan& plan) {
  CardSet cards;
  for (const TopicPlan& topic : plan.topics)
    for (const CardPlan& card : topic.cards) cards.insert({topic.number, card.index});
  return cards;
}

// The card window as the reader lays it out for this document, so that the
// width a line is measured against is the one the reader cuts it to.
class CardWindow {
 public:
  explicit CardWindow(const DocumentPlan& plan) : doc_(std::make_unique<DocumentState>()) {
    if (plan.frame) doc_->frame_bytes = *plan.frame;
    doc_->doc_flags_b = plan.flags_b;
    doc_->doc_flags_d = plan.extra_flags_d;
    if (plan.title_bar) doc_->doc_flags_d |= flag_bits::kDTitleBar;
    if (plan.command_bar) doc_->doc_flags_d |= flag_bits::kDCommandBar;
    if (plan.command_bar_on_top) doc_->doc_flags_d |= flag_bits::kDCommandBarOnTop;
    compute_window_geometry(*doc_);
  }

  int width_for(const CardPlan& card) {
    doc_->card_flags = card.scroll ? kCardScrolls : 0;
    return text_right_column(*doc_) - doc_->text_left + 1;
  }

 private:
  std::unique_ptr<DocumentState> doc_;
};

// How many screen columns a line takes: codes are drawn as their text,
// fields as their width; an unknown or damaged code hides the rest.
size_t shown_width(const CardLine& line) {
  size_t width = 0;
  for (const CardRun& run : line.runs)
    width += run.layout == CodeLayout::Field ? run.code.width : run.text.size();
  return width;
}

// The card a link goes to, when it goes to one: an action link's target is
// the key of an action list instead.
std::optional<CardRef> card_target(const CardRun& run) {
  if (run.layout != CodeLayout::Targeted || run.code.target_kind < 3 || (run.code.code & 0xFF) == 'A')
    return std::nullopt;
  return decode_card_ref(run.code.ref_bytes);
}

// A warning about a card line: at its source line, or naming its place in
// the plan when the plan was made in code.
PlanWarning about_line(const TopicPlan& topic, const CardPlan& card, const SectionPlan& section, size_t i,
                       int card_line, const std::string& text) {
  if (i < section.line_sources.size() && section.line_sources[i] > 0) return {section.line_sources[i], text};
  return {0, "topic " + std::to_string(topic.number) + " card " + std::to_string(card.index) + " line " +
                 std::to_string(card_line) + ": " + text};
}

void check_card_lines(const TopicPlan& topic, const CardPlan& card, const CardSet& cards, CardWindow& window,
                      std::vector<PlanWarning>& out) {
  const int width = window.width_for(card);
  int card_line = 0;
  for (const SectionPlan& section : card.sections) {
    for (size_t i = 0; i < section.lines.size(); ++i, ++card_line) {
      const std::string& bytes = section.lines[i];
      const CardLine line = decode_card_line({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      for (const CardRun& run : line.runs) {
        const std::optional<CardRef> target = card_target(run);
        if (target && !cards.count({target->topic, target->card}))
          out.push_back(about_line(topic, card, section, i, card_line,
                                   "link to card " + ref_words(*target) + ", which the document does not have"));
      }
      const size_t shown = shown_width(line);
      if (shown > size_t(width))
        out.push_back(about_line(topic, card, section, i, card_line,
                                 "line is " + std::to_string(shown) + " characters wide; the card window shows " +
                                     std::to_string(width) + " and the rest is cut"));
    }
  }
}

// The references a reader goes to as cards (origin, more, next, previous
// and the card printed for this one); the entry and exit events name
// action lists instead.
void check_card_references(const TopicPlan& topic, const CardPlan& card, const CardSet& cards,
                           std::vector<PlanWarning>& out) {
  const std::pair<const char*, const std::optional<CardRef>*> refs[] = {
      {"origin", &card.origin}, {"more", &card.more}, {"next", &card.next}, {"prev", &card.prev},
      {"print", &card.print}};
  for (const auto& [statement, ref] : refs) {
    if (!*ref || cards.count({(*ref)->topic, (*ref)->card})) continue;
    const int line = line_of(card.statement_lines, statement);
    const std::string where =
        line ? "" : "topic " + std::to_string(topic.number) + " card " + std::to_string(card.index) + ": ";
    out.push_back({line, where + statement + " card " + ref_words(**ref) + " is not in the document"});
  }
}

}  // namespace

std::vector<PlanWarning> plan_warnings(const DocumentPlan& plan) {
  std::vector<PlanWarning> out;
  const CardSet cards = cards_of(plan);
  if (cards.empty()) {
    out.push_back({0, "the document has no cards: the reader cannot open it"});
    return out;
  }
  const bool alternate = plan.flags_b & flag_bits::kBAltStart;
  const CardRef start = alternate ? plan.alt_start : plan.start;
  if (!cards.count({start.topic, start.card})) {
    const int line = line_of(plan.statement_lines, alternate ? "alt-start" : "start");
    out.push_back({line, std::string(alternate ? "alternate start" : "start") + " card " + ref_words(start) +
                             " is not in the document" + (line ? "" : " (the default: no start statement)")});
  }
  if (plan.help && !cards.count({plan.help->topic, plan.help->card}))
    out.push_back({line_of(plan.statement_lines, "help"),
                   "help card " + ref_words(*plan.help) + " is not in the document"});
  CardWindow window(plan);
  for (const TopicPlan& topic : plan.topics)
    for (const CardPlan& card : topic.cards) {
      check_card_references(topic, card, cards, out);
      if (card.type != kPictureCard) check_card_lines(topic, card, cards, window, out);
    }
  return out;
}

}  // namespace htx::build
