// The search dialog: a keyword typed into its field while the index's
// words follow in the list below; Enter goes to the highlighted word's first
// hit, F2 lists the titled cards that hold it.
#include <array>
#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input.h"
#include "reader/search/search_session.h"
#include "reader/search/word_list.h"

namespace htx {

namespace {

constexpr int kSearchHelpScreen = 6;
constexpr int kKeywordRow = 5;
constexpr int kKeywordCol = 26;  // right after "Keyword: ["
constexpr int kKeywordWidth = 32;

constexpr int kFieldItem = 0;
constexpr int kListItem = 1;
constexpr int16_t kFieldCode = 1;
constexpr int16_t kListCode = kItemFirstList;
constexpr int16_t kHelpCode = 2;
constexpr int16_t kStartCode = 3;
constexpr int16_t kCardListCode = 40;
constexpr uint16_t kF2 = 0x3C00;
constexpr uint16_t kCtrlS = 0x1F13, kCtrlD = 0x2004;

constexpr std::array<uint8_t, 6> kFrame = {3, 11, 20, 68, 18, 0};
constexpr std::array<uint8_t, 4> kLabelPos = {5, 16, 5, 58};
constexpr std::array<int16_t, 3> kLabels = {583, 584, 0};
constexpr std::array<uint8_t, 10> kItemPos = {kKeywordRow, kKeywordCol, 7, 16, 19, 14, 19, 31, 19, 50};
constexpr std::array<int16_t, 5> kItemCodes = {kFieldCode, kListCode, kHelpCode, kStartCode, kItemCancel};
constexpr std::array<int16_t, 5> kItemLabels = {0, 0, 505, 587, 506};
// The keyword field is in the table too, so that a click brings the focus
// back to it from the list.
constexpr std::array<uint8_t, 17> kMouseHits = {
    4, kKeywordRow, kKeywordCol, kKeywordCol + kKeywordWidth - 1, kFieldItem,
    19, 14, 20, 2, 19, 31, 41, 3, 19, 50, 59, 4};
constexpr std::array<uint16_t, 3> kAccelerators = {kF2, uint16_t(kCardListCode), 0};

// What the keyword field hands back to the dialog.
enum class FieldEnd { kStart, kCancel, kToList, kToLastItem, kCardList, kHelpCard, kRunEnded };

struct SearchDialog {
  Context& ctx;
  SearchSession& s;
  Dialog dialog;
  DialogGroup list_box;
  std::array<DialogGroup*, 1> groups{&list_box};
  ListPlace place;
  std::string keyword;
  int cursor = 0;

  SearchDialog(Context& c, SearchSession& session) : ctx(c), s(session) {
    list_box.top = 6, list_box.left = 15, list_box.bottom = 17, list_box.right = 64;
    dialog.help_item = 2;
    dialog.focus = kFieldItem;
    dialog.title = 586;
    dialog.help_screen = kSearchHelpScreen;
    dialog.frame = kFrame;
    dialog.label_pos = kLabelPos;
    dialog.labels = kLabels;
    dialog.item_pos = kItemPos;
    dialog.item_codes = kItemCodes;
    dialog.item_labels = kItemLabels;
    dialog.mouse_hits = kMouseHits;
    dialog.accel_keys = kAccelerators;
    dialog.groups = groups;
  }

  void draw_keyword() {
    put_field(ctx, kKeywordRow, kKeywordCol, kKeywordWidth, colour(ctx, kEntryField), keyword);
  }

  // The field shows the highlighted word after a move in the list.
  void show_highlighted() {
    if (const WordEntry* w = highlighted_word(s)) keyword = w->word.substr(0, kKeywordWidth);
    cursor = std::min<int>(int(keyword.size()), kKeywordWidth - 1);
    draw_keyword();
  }

  // The character a typed key stands for in a keyword, or 0 when it is not
  // taken.
  uint8_t keyword_character(uint16_t key) const {
    uint8_t c = uint8_t(key & 0xFF);
    if (c >= 'A' && c <= 'Z') return uint8_t(c + 32);
    if (c >= '0' && c <= '9') return s.index.groups[0].has_words() ? c : 0;
    if (c >= 128) {
      const std::string& map = s.index.char_map;
      if (!map.empty()) {
        for (size_t i = 0; i + 1 < map.size(); i += 2)
          if (uint8_t(map[i]) == c) return uint8_t(map[i + 1]);
        return c;
      }
      return s.index.groups[27].has_words() ? c : 0;
    }
    return c < 32 ? 0 : c;
  }

  void type(uint8_t c) {
    if (cursor < int(keyword.size())) keyword[size_t(cursor)] = char(c);
    else keyword.push_back(char(c));
    if (cursor < kKeywordWidth - 1) ++cursor;
  }

  // Editing keys; true when the key was one.
  bool edit(uint16_t key) {
    const int length = int(keyword.size());
    if (key == keys::kBackspace) {
      if (cursor > 0) keyword.erase(size_t(--cursor), 1);
    } else if (is_cursor_key(key, keys::kScanDel)) {
      if (cursor < length) keyword.erase(size_t(cursor), 1);
    } else if (key == keys::kCtrlEnter) {
      keyword.resize(size_t(cursor));
    } else if (is_cursor_key(key, keys::kScanHome)) {
      cursor = 0;
    } else if (is_cursor_key(key, keys::kScanEnd)) {
      cursor = std::min(length, kKeywordWidth - 1);
    } else if (is_cursor_key(key, keys::kScanLeft) || key == kCtrlS) {
      if (cursor > 0) --cursor;
    } else if (is_cursor_key(key, keys::kScanRight) || key == kCtrlD) {
      if (cursor < length && cursor < kKeywordWidth - 1) ++cursor;
    } else {
      return false;
    }
    return true;
  }

  FieldEnd run_field() {
    if (!s.keyword_started) keyword.clear(), cursor = 0, s.keyword_started = true;
    for (;;) {
      draw_keyword();
      set_cursor(ctx, kKeywordRow, kKeywordCol + cursor);
      const uint16_t key = key_poll(ctx);
      if (run_ended(ctx)) return FieldEnd::kRunEnded;
      if (key == 0) continue;
      if (key == keys::kEnter || key == keys::kKpEnter) return FieldEnd::kStart;
      if (key == keys::kEsc) return FieldEnd::kCancel;
      if (key == keys::kTab || is_cursor_key(key, keys::kScanDown)) return FieldEnd::kToList;
      if (key == keys::kShiftTab || is_cursor_key(key, keys::kScanUp)) return FieldEnd::kToLastItem;
      if (key == kF2) return FieldEnd::kCardList;
      if (key == keys::kF1) {
        if (dialog_f1(ctx, kSearchHelpScreen)) return FieldEnd::kHelpCard;
        continue;
      }
      const std::string before = keyword;
      if (!edit(key)) {
        // Keys with no character (cursor and function keys) type nothing.
        const uint8_t c = (key & 0xFF) == 0 || (key & 0xFF) == 0xE0 ? 0 : keyword_character(key);
        if (c == 0) continue;
        type(c);
      }
      if (keyword != before) follow_keyword(ctx, s, place, keyword);
    }
  }

  std::optional<Hit> jump() {
    const WordEntry* w = highlighted_word(s);
    if (!w) {
      beep(ctx);
      return std::nullopt;
    }
    choose_word(s, *w);
    return read_hit(ctx, s.index, w->first_hit);
  }

  // Runs the dialog to its end: the hit chosen, or none.
  std::optional<Hit> run() {
    for (;;) {
      int code = kItemCancel;
      if (dialog.focus == kFieldItem) {
        const FieldEnd end = run_field();
        hide_cursor(ctx);
        switch (end) {
          case FieldEnd::kStart: code = kStartCode; break;
          case FieldEnd::kRunEnded:
          case FieldEnd::kCancel:
          case FieldEnd::kHelpCard: return std::nullopt;
          case FieldEnd::kToList: dialog.focus = kListItem; continue;
          case FieldEnd::kToLastItem: dialog.focus = uint16_t(dialog.item_count() - 1); continue;
          case FieldEnd::kCardList: code = kCardListCode; break;
        }
      } else {
        code = dialog_run(ctx, dialog);
      }
      if (run_ended(ctx)) return std::nullopt;
      switch (code) {
        case kItemCancel: return std::nullopt;
        case kFieldCode: dialog.focus = kFieldItem; continue;
        case kStartCode:
        case kListCode: return jump();
        case dialog_code::kListClick: {
          const int row = ctx.dialog.dialog_click_row - place.top;
          if (row < 0 || row >= int(s.rows.size()) || s.rows[size_t(row)].hits == 0) continue;
          s.list_row = row;
          return jump();
        }
        case kCardListCode: {
          const WordEntry* w = highlighted_word(s);
          if (!w) {
            beep(ctx);
            continue;
          }
          choose_word(s, *w);
          bool help = false;
          if (auto hit = card_list_dialog(ctx, s, help)) return hit;
          if (help) return std::nullopt;
          continue;
        }
        case dialog_code::kListDown: list_down(ctx, s, place); break;
        case dialog_code::kListUp: list_up(ctx, s, place); break;
        case dialog_code::kListPgUp: list_page_up(ctx, s, place); break;
        case dialog_code::kListPgDn: list_page_down(ctx, s, place); break;
        default: continue;
      }
      show_highlighted();
    }
  }
};

}  // namespace

std::optional<Hit> search_dialog(Context& ctx, SearchSession& session) {
  if (!open_search_index(ctx, session)) return std::nullopt;
  SearchDialog d(ctx, session);
  const CursorPosition cursor = hide_cursor(ctx);
  if (!dialog_open(ctx, d.dialog)) return std::nullopt;
  draw_list(ctx, session, d.place);
  const std::optional<Hit> hit = d.run();
  // At the end of the input the dialog stays on the screen as it was.
  if (run_ended(ctx)) return std::nullopt;
  dialog_close(ctx, d.dialog);
  set_cursor(ctx, cursor.row, cursor.col);
  return hit;
}

}  // namespace htx
