#include "tools/export/text_export.h"

#include "engine/content/card_line.h"
#include "engine/content/fields.h"
#include "engine/content/link_list.h"
#include "platform/pc/cp437.h"

namespace htx::exporting {

namespace {

// Where a link leads, as a card; none for an action or a damaged target.
std::optional<CardRef> link_card(const CardRun& run, const CardFacts& facts) {
  LinkNode node;
  node.code = run.code;
  const LinkDestination to = link_target(node);
  if (to.kind == 1 || to.kind == 2) return CardRef{int16_t(facts.topic), uint8_t(facts.card)};
  if (to.kind >= 3 && to.kind <= 5 && to.ref_valid) return to.ref;
  return std::nullopt;
}

void append_run(const CardRun& run, const CardFacts& facts, std::string& line) {
  switch (run.kind) {
    case TextRunKind::DoorLink:
    case TextRunKind::NoteLink:
    case TextRunKind::GraphicLink:
      if (const auto to = link_card(run, facts)) {
        line += '[';
        line += pc::cp437_to_utf8(run.text);
        line += " -> " + card_label(to->topic, to->card) + ']';
        return;
      }
      break;
    default:
      break;
  }
  line += pc::cp437_to_utf8(run.text);
}

}  // namespace

std::string text_document_heading(const std::string& title_utf8) { return "# " + title_utf8 + "\n\n"; }

std::string text_card_heading(const CardFacts& facts) {
  std::string out = "## " + card_label(facts.topic, facts.card);
  if (!facts.title.empty()) out += " " + pc::cp437_to_utf8(facts.title);
  return out + "\n\n";
}

bool append_text_card(Context& ctx, const CardFacts& facts, std::string& out) {
  std::string text;
  CardLine decoded;
  const bool read = for_each_card_line(ctx, [&](int, std::span<const uint8_t> bytes) {
    decode_card_line(bytes, decoded);
    std::string line;
    for (const CardRun& run : decoded.runs) {
      if (run.layout == CodeLayout::Field) {
        line += pc::cp437_to_utf8(field_display_text(ctx, run.code.field, run.code.width,
                                                     run.kind == TextRunKind::InputField));
        continue;
      }
      append_run(run, facts, line);
    }
    // Bytes the screen shows as blanks (00h, FFh) are blanks here too.
    std::string shown;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\0') shown += ' ';
      else if (line.compare(i, 2, "\xC2\xA0") == 0) shown += ' ', ++i;
      else shown += line[i];
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    text += shown;
    text += '\n';
  });
  if (!read) return false;
  out += text;
  out += '\n';
  return true;
}

}  // namespace htx::exporting
