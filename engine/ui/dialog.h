// The dialog engine: every modal dialog of the program is a description
// record run by one engine. The engine draws the frame, title, labels,
// buttons and option groups, moves a focus between items, lets hot letters,
// accelerators and the mouse choose, and returns a small code. Entry fields
// and list contents belong to the caller: the engine returns a code that
// says what happened there and the caller does its part and runs it again.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace htx {

struct Context;

// Return codes of dialog_run besides item and option codes.
namespace dialog_code {
constexpr int kCancel = 0;
constexpr int kListRight = 500;
constexpr int kListDown = 501;
constexpr int kListLeft = 502;
constexpr int kListUp = 503;
constexpr int kListHome = 504;
constexpr int kListPgUp = 505;
constexpr int kListPgDn = 506;
constexpr int kListEnd = 507;
constexpr int kListClick = 600;  // row and column in DialogState
}  // namespace dialog_code

// Item codes: the engine's whole vocabulary of item kinds.
constexpr int16_t kItemUnavailable = -1;
constexpr int16_t kItemCancel = 0;
constexpr int16_t kItemFirstGroup = 100;        // option group (code - 100)
constexpr int16_t kItemFirstList = 200;         // caller-managed list (code - 200)
constexpr int16_t kItemFirstFocusList = 300;    // list that reports receiving the focus
constexpr int16_t kItemFirstReportGroup = 400;  // option group that reports bar moves

struct DialogOption {
  uint8_t row = 0;
  uint8_t col = 0;
  uint8_t text = 0;  // index into group_texts of a hot-letter text, 0 = not drawn
  uint8_t code = 0;  // result code of the option
  uint8_t hot = 0;   // upper-case hot letter, 0 = none
};

// One box of the dialog: an option group or a caller-managed list.
struct DialogGroup {
  uint8_t scroll_bar = 0;  // non-zero: a scroll bar on the right border
  uint8_t top = 0, left = 0, bottom = 0, right = 0;
  uint8_t title_col = 0;   // on the top border row, 0 = no title
  uint8_t title_text = 0;  // index into group_texts
  uint8_t current = 0;     // current option, kept between runs
  std::vector<DialogOption> options;
};

struct Dialog {
  uint8_t help_item = 0xFF;  // the item that stands for Help (none when past the items)
  uint16_t focus = 0;        // set by the caller before the first run
  int16_t drawn_focus = -1;  // -1 before drawing; -2 when opening: no shadow
  int16_t title = 0;         // message number, 0 = none
  int16_t help_screen = 0;   // shown for Help and F1
  // top, left, bottom, right, then the rows of separators, ended by 0
  std::span<const uint8_t> frame;
  std::span<const uint8_t> label_pos;    // (row, column) of each static label
  std::span<const uint8_t> item_pos;     // (row, column) of each item
  std::span<const uint8_t> hot_letters;  // one per item, 0 = none; may be empty
  // count, then per entry: row, first column, last column, item; may be empty
  std::span<const uint8_t> mouse_hits;
  std::span<const int16_t> item_codes;   // one per item; their count is the item count
  std::span<const int16_t> labels;       // message numbers ended by 0; may be empty
  std::span<const int16_t> item_labels;  // message number per item, 0 = none
  std::span<const int16_t> group_texts;  // titles and option texts of the groups
  std::span<const uint16_t> accel_keys;  // (key, result) pairs ended by key 0; may be empty
  std::span<DialogGroup* const> groups;
  // Screen under the dialog and its shadow. dialog_open allocates it when
  // null; a caller that shares a buffer sets it and restores it itself.
  uint8_t* save_buffer = nullptr;
  std::unique_ptr<uint8_t[]> owned_save;

  int item_count() const { return static_cast<int>(item_codes.size()); }
};

// Program-wide dialog state.
struct DialogState {
  int16_t dialog_click_row = 0;  // set with code 600
  int16_t dialog_click_col = 0;
  // The document's F1 request, the one flag that sends the reader to the
  // help card: raised by F1 in the reading loop when the document has a help
  // card, and by F1 in a dialog, an entry field or a help button (which then
  // ends) when the document hands F1 to its help card everywhere; the reading
  // loop clears it at its next turn and goes to the help card.
  bool document_f1_request = false;
};

// Document flags C bits 2 and 3: the document has a help card and F1 in
// dialogs goes there too.
bool document_takes_f1(const Context& ctx);
// Document flags B bit 1: the arrow keys move the selection bar (the
// navigation help shows that variant).
bool document_arrow_navigation(const Context& ctx);

// Draws the dialog; false when its save buffer cannot be had (after showing
// "Not enough memory").
bool dialog_open(Context& ctx, Dialog& dialog);
// Runs until a code is produced (kRunEnded when the run ended); may be
// called again and again.
int dialog_run(Context& ctx, Dialog& dialog);
// Restores the saved screen and frees the save buffer it allocated.
void dialog_close(Context& ctx, Dialog& dialog);

// F1 in a dialog or an entry field: true when it ended there (the
// document's request is raised), false after the help screen was shown.
bool dialog_f1(Context& ctx, int help_screen);

// Switches the cells of one row between the normal and the selection
// colours: text <-> selection bar, hilite <-> selection hilite; other cells
// keep their colours.
void switch_row_colours(Context& ctx, int row, int first_col, int last_col, bool selected);

}  // namespace htx
