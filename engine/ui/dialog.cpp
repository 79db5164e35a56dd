// Opening, drawing and closing a dialog, and the focus display.
#include "engine/ui/dialog.h"

#include <algorithm>
#include <new>

#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/ui/dialog_draw.h"
#include "engine/ui/help_screens.h"

namespace htx {

namespace {

constexpr uint8_t kSeparatorLeft = 0xC7;
constexpr uint8_t kSeparatorRight = 0xB6;
constexpr uint8_t kSeparatorLine = 0xC4;
constexpr int kDoubleLine = 1;
constexpr int kSingleLine = 0;

void draw_group(Context& ctx, const Dialog& d, const DialogGroup& g) {
  const uint16_t border = colour(ctx, kMenuBorder);
  draw_box(ctx, g.top, g.left, g.bottom, g.right, kSingleLine, border);
  if (g.title_col != 0) put_text(ctx, g.top, g.title_col, border, group_text(ctx, d, g.title_text));
  if (g.scroll_bar != 0) scroll_bar_glyph(ctx, g.top, g.bottom, g.right, border);
  for (const DialogOption& option : g.options) {
    if (option.text == 0) continue;
    put_hot_text(ctx, option.row, option.col, colour(ctx, kMenuText), colour(ctx, kMenuHilite),
                 group_text(ctx, d, option.text));
  }
}

}  // namespace

std::string_view group_text(Context& ctx, const Dialog& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.group_texts.size())) return {};
  return msg_text(ctx, d.group_texts[index]);
}

DialogGroup* item_group(const Dialog& d, int item) {
  if (item < 0 || item >= d.item_count()) return nullptr;
  const int code = d.item_codes[item];
  if (code < kItemFirstGroup) return nullptr;
  const size_t index = static_cast<size_t>(code % 100);
  return index < d.groups.size() ? d.groups[index] : nullptr;
}

bool item_has_label(const Dialog& d, int item) {
  return item >= 0 && item < static_cast<int>(d.item_labels.size()) && d.item_labels[item] != 0;
}

void draw_item(Context& ctx, const Dialog& d, int item, bool focused) {
  if (item < 0 || item >= d.item_count()) return;
  const int code = d.item_codes[item];
  if (code < kItemFirstGroup) {
    if (!item_has_label(d, item)) return;  // the caller draws its own fields
    const size_t pos = static_cast<size_t>(item) * 2;
    if (pos + 1 >= d.item_pos.size()) return;
    uint16_t normal = colour(ctx, kMenuText);
    uint16_t hot = colour(ctx, kMenuHilite);
    if (code == kItemUnavailable) {
      normal = hot = colour(ctx, kUnavailableMenuItem);
    } else if (focused) {
      normal = colour(ctx, kMenuSelectionBar);
      hot = colour(ctx, kMenuSelectionHilite);
    }
    put_button(ctx, hot, normal, msg_text(ctx, d.item_labels[item]), d.item_pos[pos + 1],
               d.item_pos[pos], true);
    return;
  }
  DialogGroup* g = item_group(d, item);
  if (g == nullptr) return;
  recolour_frame(ctx, g->top, g->left, g->bottom, g->right,
                 colour(ctx, focused ? kSelectedBoxInDialog : kMenuBorder));
  if (g->current < g->options.size())
    switch_row_colours(ctx, g->options[g->current].row, g->left + 1, g->right - 1, focused);
}

void update_focus_display(Context& ctx, Dialog& d) {
  if (d.focus == d.drawn_focus) return;
  if (d.drawn_focus >= 0) draw_item(ctx, d, d.drawn_focus, false);
  draw_item(ctx, d, d.focus, true);
  d.drawn_focus = static_cast<int16_t>(d.focus);
}

void switch_row_colours(Context& ctx, int row, int first_col, int last_col, bool selected) {
  const uint8_t text = colour(ctx, kMenuText) >> 8;
  const uint8_t hilite = colour(ctx, kMenuHilite) >> 8;
  const uint8_t bar = colour(ctx, kMenuSelectionBar) >> 8;
  const uint8_t bar_hilite = colour(ctx, kMenuSelectionHilite) >> 8;
  if (row < 0 || row >= pc::kTextRows) return;
  for (int col = std::max(first_col, 0); col <= last_col && col < pc::kTextCols; ++col) {
    uint8_t& attr = ctx.machine.video_ram[row * pc::kTextCols * 2 + col * 2 + 1];
    if (selected) {
      if (attr == text) attr = bar;
      else if (attr == hilite) attr = bar_hilite;
    } else {
      if (attr == bar) attr = text;
      else if (attr == bar_hilite) attr = hilite;
    }
  }
}

bool document_takes_f1(const Context& ctx) {
  return ctx.document && help_card_from_dialogs(*ctx.document);
}

bool document_arrow_navigation(const Context& ctx) {
  return ctx.document && uses_key_table_b(*ctx.document);
}

bool dialog_open(Context& ctx, Dialog& d) {
  if (d.frame.size() < 4) return false;
  const int top = d.frame[0], left = d.frame[1], bottom = d.frame[2], right = d.frame[3];
  // A description from a damaged document may name no box on the screen.
  if (top >= bottom || left >= right || bottom >= pc::kTextRows || right >= pc::kTextCols)
    return false;
  const CursorPosition shadow = shadow_extent(bottom, right);
  if (d.save_buffer == nullptr) {
    const int bytes = rect_bytes(top, left, shadow.row, shadow.col);
    d.owned_save.reset(new (std::nothrow) uint8_t[bytes]);
    if (!d.owned_save) {
      (void)msg_box(ctx, 1, {});  // a run that ended there shows in run_ended
      return false;
    }
    d.save_buffer = d.owned_save.get();
    save_rect(ctx, d.save_buffer, top, left, shadow.row, shadow.col);
  }

  const uint16_t border = colour(ctx, kMenuBorder);
  const uint16_t text = colour(ctx, kMenuText);
  const uint16_t hilite = colour(ctx, kMenuHilite);
  clear_window(ctx, top, left, bottom, right, text);
  draw_box(ctx, top, left, bottom, right, kDoubleLine, border);
  if (d.drawn_focus != -2) draw_shadow(ctx, top, left, bottom, right, shadow.row, shadow.col);
  // Every item is drawn without the focus below, so the next run draws it
  // afresh even when the caller reopens without resetting this.
  d.drawn_focus = -1;
  for (size_t i = 4; i < d.frame.size() && d.frame[i] != 0; ++i) {
    const int row = d.frame[i];
    put_cell(ctx, row, left, kSeparatorLeft, border);
    for (int col = left + 1; col < right; ++col) put_cell(ctx, row, col, kSeparatorLine, border);
    put_cell(ctx, row, right, kSeparatorRight, border);
  }
  if (d.title != 0) {
    const std::string_view title = msg_text(ctx, d.title);
    put_text(ctx, top, (79 - static_cast<int>(title.size())) / 2, border, title);
  }
  for (DialogGroup* g : d.groups)
    if (g != nullptr) draw_group(ctx, d, *g);
  for (size_t i = 0; i < d.labels.size() && d.labels[i] != 0; ++i) {
    if (i * 2 + 1 >= d.label_pos.size()) break;
    put_hot_text(ctx, d.label_pos[i * 2], d.label_pos[i * 2 + 1], text, hilite,
                 msg_text(ctx, d.labels[i]));
  }
  for (int item = 0; item < d.item_count(); ++item)
    if (d.item_codes[item] < kItemFirstGroup) draw_item(ctx, d, item, false);
  return true;
}

void dialog_close(Context& ctx, Dialog& d) {
  if (d.frame.size() < 4 || !d.owned_save) return;
  const int top = d.frame[0], left = d.frame[1], bottom = d.frame[2], right = d.frame[3];
  const CursorPosition shadow = shadow_extent(bottom, right);
  restore_rect(ctx, d.owned_save.get(), top, left, shadow.row, shadow.col);
  d.owned_save.reset();
  d.save_buffer = nullptr;
}

bool dialog_f1(Context& ctx, int help_screen) {
  if (document_takes_f1(ctx)) {
    ctx.dialog.document_f1_request = true;
    return true;
  }
  // A run that ended on the help screen is seen by the caller's next look
  // at run_ended; the dialog is not ended by F1.
  (void)help_show(ctx, help_screen);
  return false;
}

}  // namespace htx
