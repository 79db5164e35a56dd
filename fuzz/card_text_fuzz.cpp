// Card text as a document brings it: any bytes as a decoded text section,
// each of its lines read into runs (as drawing and as marking read them),
// drawn in every mode in a window shaped by the first bytes, then every
// link on screen decoded and the selection moved over them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/content/card_line.h"
#include "engine/content/card_text.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/ui/colours.h"
#include "fuzz/support/fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htx;
  if (size < 4) return 0;
  static fuzz::FuzzContext run;
  static Context* ctx = [] {
    colours_init(run.ctx, false);
    create_document_state(run.ctx, kSimulatorMode);
    return &run.ctx;
  }();
  DocumentState& doc = *ctx->document;
  // Window shape: bars and frame from the first byte, the card's own flags
  // from the second, a claimed line count from the third.
  const uint8_t shape = data[0];
  doc.frame_bytes = {uint8_t(shape & 1), uint8_t((shape >> 1) & 1), uint8_t((shape >> 2) & 3),
                     uint8_t((shape >> 4) & 3)};
  doc.rows_above = int16_t((shape >> 6) & 3);
  doc.text_left = doc.frame_bytes[0] ? 1 : 0;
  doc.text_right = int16_t((shape & 2) ? 78 : 79);
  doc.text_width = int16_t(doc.text_right - doc.text_left + 1);
  doc.text_bottom = int16_t(24 - (data[1] & 1));
  doc.text_rows = int16_t(doc.text_bottom - doc.rows_above + 1);
  doc.card_type = 1;
  doc.card_flags = uint16_t((data[1] & 0x0C) << 1 | (data[1] & 0x40 ? 1u << 10 : 0));
  data += 3;
  size -= 3;
  if (size > kTextSlotBytes) size = kTextSlotBytes;
  std::memcpy(doc.text_slot[0].data(), data, size);
  int lines = 0;
  for (size_t at = 0; at < size; at += 1 + size_t(data[at])) ++lines;
  lines += int8_t(data[-1]) % 4;  // a count that need not match the bytes
  if (lines < 1) lines = 1;
  doc.section_count = 1;
  doc.section_lines[0] = int16_t(lines > 255 ? 255 : lines);
  doc.line_count = doc.section_lines[0];
  doc.slot_section = {0, -1};
  doc.slot_first_line[0] = 0;
  doc.slot_last_line[0] = int16_t(doc.line_count - 1);
  doc.slot_length[0] = uint16_t(size);
  doc.top_line = 0;
  ctx->content = ContentState{};
  // Text being marked reads every code as known.
  ctx->content.marking = (data[-2] & 0x80) != 0;
  SectionLines stored(data, size);
  std::span<const uint8_t> bytes;
  CardLine line;
  while (stored.next(bytes)) {
    decode_card_line(bytes, line, {.every_code_known = ctx->content.marking});
    for (const CardRun& run : line.runs)
      if (!run.text.empty() && (run.text.data() < reinterpret_cast<const char*>(bytes.data()) ||
          run.text.data() + run.text.size() > reinterpret_cast<const char*>(bytes.data() + bytes.size())))
        __builtin_trap();  // a run must lie inside its line
  }
  const int modes[] = {kDrawWindow, kDrawLineDown, kDrawLineDown, kDrawPageDown, kDrawLineUp,
                       kDrawLastPage, kDrawPageUp, kDrawFirstPage, kDrawKeepLinks, kDrawOneLine + 1};
  for (int mode : modes) {
    draw_card_text(*ctx, mode);
    LinkList& links = ctx->content.links;
    for (int i = 0; i < int(links.nodes.size()); ++i) {
      link_target(links.nodes[size_t(i)]);
      select_link(*ctx, i);
    }
    next_link(doc, links, true);
    previous_link(doc, links, true);
    link_at(doc, links, doc.rows_above, doc.text_left + 3);
  }
  ctx->last_error = 0;
  return 0;
}
