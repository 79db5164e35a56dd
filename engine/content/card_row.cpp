#include "engine/content/card_row.h"

#include <algorithm>
#include <cstring>

#include "engine/content/content_state.h"
#include "engine/content/fields.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

uint16_t run_colour(Context& ctx, TextRunKind kind) {
  switch (kind) {
    case TextRunKind::DoorLink:
    case TextRunKind::OtherCode: return colour(ctx, kDoorLink);
    case TextRunKind::NoteLink: return colour(ctx, kNoteLink);
    case TextRunKind::GraphicLink: return colour(ctx, kGraphicLink);
    case TextRunKind::ActionLink:
    case TextRunKind::ActionColouredLink: return colour(ctx, kActionLink);
    case TextRunKind::Label: return colour(ctx, kLabel);
    case TextRunKind::Hilite: return colour(ctx, kTextHilite);
    case TextRunKind::InputField: return colour(ctx, kInputLinkInactive);
    case TextRunKind::OutputField: return colour(ctx, kOutputLink);
    case TextRunKind::Text: break;
  }
  return colour(ctx, kNormalText);
}

// Puts characters from column k on; characters past the row are dropped
// but still counted, so that what follows keeps its place in the line.
struct RowWriter {
  RowCells row;
  int k = 0;

  void put(uint8_t ch, uint16_t attr) {
    if (k < row.width) {
      row.cells[k * 2] = ch;
      row.cells[k * 2 + 1] = uint8_t(attr >> 8);
    }
    ++k;
  }
  void put(std::string_view text, uint16_t attr) {
    for (const char c : text) put(uint8_t(c), attr);
  }
  // Blanks to the end of the row: most of a card's rows end in them, so
  // one blank is written and then copied over the rest in doubling pieces.
  void fill_to_end(uint16_t attr) {
    if (k < row.width) {
      uint8_t* const from = row.cells + size_t(k) * 2;
      const size_t bytes = size_t(row.width - k) * 2;
      from[0] = ' ';
      from[1] = uint8_t(attr >> 8);
      for (size_t done = 2; done < bytes; done *= 2) std::memcpy(from + done, from, std::min(done, bytes - done));
    }
    k = std::max(k, row.width);
  }
};

LinkNode node_for(const Context& ctx, const CardRun& run, RowSource source, int first, int shown,
                  int width, uint16_t attr) {
  LinkNode node;
  node.line = int16_t(source.line);
  node.first_column = int16_t(ctx.document->text_left + first);
  node.last_column = int16_t(ctx.document->text_left + std::min(first + shown, width) - 1);
  node.kind = int16_t(run.kind == TextRunKind::InputField ? kLinkInputField : kLinkPlain);
  node.colour = attr;
  node.position = {int16_t(source.section), uint16_t(source.line_offset + run.offset)};
  node.code = run.code;
  if (node.kind == kLinkPlain) node.hot_letter = hot_letter_of(run.text);
  return node;
}

}  // namespace

void compose_card_row(Context& ctx, const CardLine& decoded, RowSource source, RowCells row,
                      LinkList& links, RowLinks adding) {
  const uint16_t normal = colour(ctx, kNormalText);
  const bool marking = ctx.content.marking;
  RowWriter out{row};
  for (const CardRun& run : decoded.runs) {
    if (run.kind == TextRunKind::Text) {
      out.put(run.text, normal);
      continue;
    }
    const uint16_t attr = marking ? normal : run_colour(ctx, run.kind);
    const int first = out.k;
    int shown = int(run.text.size());
    if (run.layout == CodeLayout::Field) {
      // A field shows its value, which may be longer than the part of it
      // that the link covers.
      shown = run.code.width;
      out.put(field_display_text(ctx, run.code.field, run.code.width, run.kind == TextRunKind::InputField), attr);
    } else {
      out.put(run.text, attr);
    }
    if (run.selectable() && adding != RowLinks::None && first < row.width && shown > 0)
      add_link(links, node_for(ctx, run, source, first, shown, row.width, attr),
               adding == RowLinks::InsertByLine ? source.line : -1);
  }
  out.fill_to_end(normal);
}

void compose_blank_row(Context& ctx, RowCells row) {
  const uint16_t normal = colour(ctx, kNormalText);
  RowWriter{row}.fill_to_end(normal);
}

}  // namespace htx
