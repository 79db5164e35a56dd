// The card list: the titled cards that hold the current word, each with
// the number of its hits; choosing one goes to its first hit.
#include <array>
#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/messages.h"
#include "reader/search/search_session.h"

namespace htx {

namespace {

constexpr int kRows = 10;
constexpr int kFirstRow = 7;
constexpr int kTitleCol = 5;
constexpr int kTitleWidth = 63;
constexpr int kCountEnd = 74;
constexpr int16_t kListCode = kItemFirstList;
constexpr int16_t kHelpCode = 2;
constexpr int16_t kStartCode = 3;

constexpr std::array<uint8_t, 6> kFrame = {3, 2, 21, 77, 19, 0};
constexpr std::array<uint8_t, 8> kItemPos = {kFirstRow, kTitleCol, 20, 10, 20, 33, 20, 58};
constexpr std::array<int16_t, 4> kItemCodes = {kListCode, kHelpCode, kStartCode, kItemCancel};
constexpr std::array<int16_t, 4> kItemLabels = {0, 505, 587, 506};
constexpr std::array<uint8_t, 13> kMouseHits = {3, 20, 10, 16, 1, 20, 33, 43, 2, 20, 58, 67, 3};

struct CardList {
  Context& ctx;
  std::vector<CardWithHits> cards;
  int first = 0;    // the entry on the first row
  int current = 0;  // the highlighted entry

  void draw_row(int row) {
    const int entry = first + row;
    const uint16_t attr = colour(ctx, entry == current ? kMenuSelectionBar : kMenuText);
    fill_blank(ctx, kFirstRow + row, kTitleCol, kCountEnd - kTitleCol + 1, attr);
    if (entry >= int(cards.size())) return;
    const CardWithHits& c = cards[size_t(entry)];
    put_text(ctx, kFirstRow + row, kTitleCol, attr, std::string_view(c.title).substr(0, kTitleWidth));
    const std::string count = std::to_string(c.hits);
    put_text(ctx, kFirstRow + row, kCountEnd - int(count.size()) + 1, attr, count);
  }
  void draw() {
    for (int row = 0; row < kRows; ++row) draw_row(row);
  }
  // Moves the highlight to `entry`, scrolling the rows to keep it shown.
  void move_to(int entry) {
    const int last = int(cards.size()) - 1;
    entry = std::clamp(entry, 0, last);
    if (entry == current) return beep(ctx);
    current = entry;
    if (current < first) first = current;
    if (current >= first + kRows) first = current - kRows + 1;
    draw();
  }
  void page_down() {
    const int last_on_page = std::min(first + kRows, int(cards.size())) - 1;
    move_to(current < last_on_page ? last_on_page : current + kRows);
  }
  void page_up() { move_to(current > first ? first : current - kRows); }
};

}  // namespace

std::optional<Hit> card_list_dialog(Context& ctx, SearchSession& session, bool& help) {
  help = false;
  if (!load_card_titles(ctx, session)) {
    // A run that ends on the box is seen by the caller (run_ended).
    (void)msg_box(ctx, ctx.last_error, {});
    ctx.last_error = 0;
    return std::nullopt;
  }
  CardList list{ctx, cards_with_hits(ctx, session)};
  if (list.cards.empty()) {
    beep(ctx);
    return std::nullopt;
  }
  DialogGroup box;
  box.top = kFirstRow - 1, box.left = kTitleCol - 1, box.bottom = kFirstRow + kRows, box.right = kCountEnd + 1;
  std::array<DialogGroup*, 1> groups{&box};
  Dialog d;
  d.help_item = 1;
  d.focus = 0;
  d.title = 585;
  d.help_screen = 6;
  d.frame = kFrame;
  d.item_pos = kItemPos;
  d.item_codes = kItemCodes;
  d.item_labels = kItemLabels;
  d.mouse_hits = kMouseHits;
  d.groups = groups;
  if (!dialog_open(ctx, d)) return std::nullopt;
  put_text(ctx, kFrame[0] + 2, kFrame[1] + 3, colour(ctx, kMenuText), "\"" + session.current.word + "\"");
  list.draw();
  std::optional<Hit> chosen;
  for (bool done = false; !done;) {
    switch (dialog_run(ctx, d)) {
      case kRunEnded:
        // The input is over: nothing is chosen, and the list is left as it
        // stands for the caller to pass the end up.
        return std::nullopt;
      case kItemCancel:
        // F1 handed to the document's help card ends the list too.
        help = ctx.dialog.document_f1_request;
        done = true;
        break;
      case dialog_code::kListDown: list.move_to(list.current + 1); break;
      case dialog_code::kListUp: list.move_to(list.current - 1); break;
      case dialog_code::kListPgDn: list.page_down(); break;
      case dialog_code::kListPgUp: list.page_up(); break;
      case dialog_code::kListClick: {
        const int entry = list.first + ctx.dialog.dialog_click_row - kFirstRow;
        if (entry < 0 || entry >= int(list.cards.size())) break;
        list.current = entry;
        [[fallthrough]];
      }
      case kListCode:
      case kStartCode: {
        const CardWithHits& c = list.cards[size_t(list.current)];
        session.current.hit_index = int(c.first_hit - session.current.first_hit);
        chosen = read_hit(ctx, session.index, c.first_hit);
        done = true;
        break;
      }
      default: break;
    }
  }
  dialog_close(ctx, d);
  return chosen;
}

}  // namespace htx
