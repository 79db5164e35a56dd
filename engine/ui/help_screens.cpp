// Help screens 2 to 7: constant records drawn in a shadowed box, paged
// through as a ring.
#include "engine/ui/help_screens.h"

#include <array>
#include <new>
#include <memory>
#include <span>

#include "engine/context.h"

namespace htx {

namespace {

struct HelpLine {
  uint8_t row;
  uint8_t col;
  int16_t text;
};

struct HelpScreen {
  int16_t title;
  uint8_t bar_row;
  uint8_t top, left, bottom, right;
  std::span<const HelpLine> lines;
};

constexpr HelpLine kColourLines[] = {
    {6, 15, 538},  {7, 15, 539},  {8, 15, 540},  {10, 15, 541}, {11, 15, 542},
    {12, 15, 543}, {13, 15, 544}, {14, 15, 545}, {15, 15, 546}, {16, 15, 547},
};
constexpr HelpLine kPrintLines[] = {
    {6, 14, 560},  {7, 14, 561},  {8, 14, 562},  {9, 14, 563},  {10, 14, 564}, {11, 14, 565},
    {13, 14, 566}, {14, 14, 567}, {15, 14, 568}, {16, 14, 569}, {17, 14, 570},
};
constexpr HelpLine kEditingLines[] = {
    {6, 21, 610},  {7, 21, 611},  {8, 21, 612},  {9, 21, 613},  {10, 21, 614}, {11, 21, 615},
    {12, 21, 616}, {14, 21, 617}, {15, 21, 618}, {16, 21, 619}, {17, 21, 620},
};
constexpr HelpLine kNotepadLines[] = {
    {5, 15, 571},  {6, 15, 572},  {7, 17, 573},  {8, 15, 574},  {10, 15, 575}, {11, 15, 576},
    {12, 15, 577}, {13, 15, 578}, {15, 15, 579}, {16, 17, 580}, {17, 15, 581},
};
constexpr HelpLine kSearchLines[] = {
    {7, 17, 588},  {8, 17, 589},  {9, 17, 590},  {10, 17, 591}, {11, 19, 592},
    {13, 17, 593}, {14, 17, 594}, {15, 17, 595}, {16, 17, 596},
};
// Rows 7 to 9 carry the variant that matches the document's navigation keys.
constexpr HelpLine kNavigationLines[] = {
    {6, 15, 541},  {7, 15, 598},  {8, 15, 599},  {9, 15, 600},  {10, 15, 601},
    {12, 15, 538}, {13, 15, 602}, {14, 15, 603}, {16, 15, 604}, {17, 15, 605},
};
constexpr HelpLine kArrowNavigationLines[] = {
    {6, 15, 541},  {7, 15, 606},  {8, 15, 607},  {9, 15, 608},  {10, 15, 601},
    {12, 15, 538}, {13, 15, 602}, {14, 15, 603}, {16, 15, 604}, {17, 15, 605},
};

constexpr std::array<HelpScreen, 6> kScreens = {{
    {537, 18, 4, 9, 19, 70, kColourLines},
    {509, 19, 4, 8, 20, 71, kPrintLines},
    {609, 19, 4, 14, 20, 65, kEditingLines},
    {550, 19, 3, 8, 20, 71, kNotepadLines},
    {586, 18, 5, 11, 19, 68, kSearchLines},
    {597, 19, 4, 10, 20, 69, kNavigationLines},
}};

// The bar's three buttons and where a click on them acts.
constexpr int kPgUpText = 621, kPgDnText = 622, kEscText = 506;
constexpr int kPgUpCol = 21, kPgDnCol = 33, kEscCol = 45;
constexpr int kPgUpLast = 28, kPgDnLast = 40, kEscLast = 58;

// The colour help stays readable while the colours are being changed.
constexpr uint16_t kFixedFrame = 0x0F00;
constexpr uint16_t kFixedText = 0x0700;

enum class Step { none, previous, next, close };

Step step_of_key(uint16_t key) {
  if (key == keys::kEsc) return Step::close;
  if (is_cursor_key(key, keys::kScanPgDn) || key == keys::kCtrlPgDn) return Step::next;
  if (is_cursor_key(key, keys::kScanPgUp) || key == keys::kCtrlPgUp) return Step::previous;
  return Step::none;
}

Step step_of_click(int bar_row, int row, int col) {
  if (row != bar_row) return Step::none;
  if (col >= kPgUpCol && col <= kPgUpLast) return Step::previous;
  if (col >= kPgDnCol && col <= kPgDnLast) return Step::next;
  if (col >= kEscCol && col <= kEscLast) return Step::close;
  return Step::none;
}

}  // namespace

void help_draw(Context& ctx, int screen) {
  if (screen < kFirstHelpScreen || screen > kLastHelpScreen) return;
  const HelpScreen& s = kScreens[screen - kFirstHelpScreen];
  const bool fixed = screen == kColourHelp;
  const uint16_t frame = fixed ? kFixedFrame : colour(ctx, kMessageBorder);
  const uint16_t text = fixed ? kFixedText : colour(ctx, kMessageText);
  const CursorPosition shadow = shadow_extent(s.bottom, s.right);
  clear_window(ctx, s.top, s.left, s.bottom, s.right, text);
  draw_box(ctx, s.top, s.left, s.bottom, s.right, 1, frame);
  draw_shadow(ctx, s.top, s.left, s.bottom, s.right, shadow.row, shadow.col);
  const std::string_view title = msg_text(ctx, s.title);
  put_text(ctx, s.top, (79 - static_cast<int>(title.size())) / 2, frame, title);
  const std::span<const HelpLine> lines =
      screen == kNavigationHelp && document_arrow_navigation(ctx)
          ? std::span<const HelpLine>(kArrowNavigationLines)
          : s.lines;
  for (const HelpLine& line : lines) put_text(ctx, line.row, line.col, text, msg_text(ctx, line.text));
  put_button(ctx, text, text, msg_text(ctx, kPgUpText), kPgUpCol, s.bar_row, true);
  put_button(ctx, text, text, msg_text(ctx, kPgDnText), kPgDnCol, s.bar_row, true);
  put_button(ctx, text, text, msg_text(ctx, kEscText), kEscCol, s.bar_row, true);
}

Outcome help_show(Context& ctx, int screen) {
  if (screen < kFirstHelpScreen || screen > kLastHelpScreen) return Outcome::done;
  // Pages differ in size: keep the whole screen and put it back before
  // each page and at the end.
  std::unique_ptr<uint8_t[]> saved(new (std::nothrow) uint8_t[pc::kVideoBytes]);
  if (!saved) return Outcome::done;
  save_rect(ctx, saved.get(), 0, 0, pc::kTextRows - 1, pc::kTextCols - 1);
  const bool use_mouse = ctx.input.mouse_state == 1;
  for (;;) {
    help_draw(ctx, screen);
    const int bar_row = kScreens[screen - kFirstHelpScreen].bar_row;
    Step step = Step::none;
    if (use_mouse) mouse_show(ctx, true);
    while (step == Step::none) {
      const uint16_t key = key_poll(ctx);
      if (key != 0) {
        step = step_of_key(key);
      } else if (use_mouse) {
        const MouseButtons mouse = mouse_read(ctx);
        if ((mouse.buttons == 1 || mouse.buttons == 2) &&
            mouse_wait_release(ctx) == Outcome::done && mouse.buttons == 1)
          step = step_of_click(bar_row, mouse.y, mouse.x);
      }
      if (run_ended(ctx)) return Outcome::run_ended;
    }
    if (use_mouse) mouse_show(ctx, false);
    restore_rect(ctx, saved.get(), 0, 0, pc::kTextRows - 1, pc::kTextCols - 1);
    if (step == Step::close) return Outcome::done;
    if (step == Step::next) screen = screen == kLastHelpScreen ? kFirstHelpScreen : screen + 1;
    else screen = screen == kFirstHelpScreen ? kLastHelpScreen : screen - 1;
  }
}

}  // namespace htx
