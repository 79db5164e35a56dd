// The document's header flags (A to E), read by what they mean. Every part
// of both programs asks these instead of testing bits, so the meaning of a
// bit is written down once, here.
#pragma once

#include <cstdint>

#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"

namespace htx {

namespace flag_bits {
constexpr uint16_t kAForbidden = 1u << 1;
constexpr uint16_t kBScrollAll = 1u << 0;
constexpr uint16_t kBKeyTableB = 1u << 1;
constexpr uint16_t kBNoLetterKeys = 1u << 2;
constexpr uint16_t kBAuthorColours = 1u << 3;
constexpr uint16_t kBAltStart = 1u << 4;
constexpr uint16_t kBNoPrintKey = 1u << 7;
constexpr uint16_t kBNoQuitKey = 1u << 8;
constexpr uint16_t kBNoPrinting = 1u << 10;
constexpr uint16_t kCVolumeEntries = 1u << 0;
constexpr uint16_t kCTwoVolumeDirs = 1u << 1;
constexpr uint16_t kCHelpCard = 1u << 2;
constexpr uint16_t kCHelpCardFromDialogs = 1u << 3;
constexpr uint16_t kCPrintFileName = 1u << 4;
constexpr uint16_t kCSpareRef1 = 1u << 5;
constexpr uint16_t kCSpareRef2 = 1u << 6;
constexpr uint16_t kDTitleBar = 1u << 0;
constexpr uint16_t kDCommandBar = 1u << 1;
constexpr uint16_t kDCommandBarOnTop = 1u << 2;
constexpr uint16_t kDFrame = 1u << 5;
constexpr uint16_t kDDocTitlePos = 1u << 6;
constexpr uint16_t kDCardTitlePos = 1u << 7;
constexpr uint8_t kETopBar = 1u << 0;
constexpr uint8_t kEBottomBar = 1u << 1;
constexpr uint8_t kEHotAreas = 1u << 2;
}  // namespace flag_bits

// --- flags A ---------------------------------------------------------
// A header with this bit is damaged (or not for this reader).
inline bool header_forbidden_bit(const DocumentState& d) { return d.doc_flags_a & flag_bits::kAForbidden; }

// --- flags B: reading ------------------------------------------------
// Every card's text may scroll; the rightmost column is kept for the scroll bar.
inline bool all_cards_scroll(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBScrollAll; }
// The arrows move the selection bar; only Enter follows (key table B).
inline bool uses_key_table_b(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBKeyTableB; }
// Letters do not select links by their first letter; hot-area letters
// match in either case.
inline bool letter_keys_off(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBNoLetterKeys; }
// The author's colours are used unless the configuration was read to its end.
inline bool uses_author_colours(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBAuthorColours; }
// Reading starts at the alternate start card and there is no fallback home card.
inline bool starts_at_alt_start(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBAltStart; }
// Alt-P is ignored and its shortcut text left off the menu.
inline bool print_key_disabled(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBNoPrintKey; }
// Alt-X is ignored and its shortcut text left off the menu.
inline bool quit_key_disabled(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBNoQuitKey; }
// Nothing may be printed: no print key, no Print item, no marked block.
inline bool printing_disabled(const DocumentState& d) { return d.doc_flags_b & flag_bits::kBNoPrinting; }

// --- flags C: directory and optional fields ---------------------------
// Topic blocks hold 4-byte card entries with a volume number.
inline bool card_entries_carry_volume(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCVolumeEntries; }
// Volumes live in two directories named by the document's INI file.
inline bool volumes_in_two_dirs(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCTwoVolumeDirs; }
// The split table gives each volume's last card (flags C is 0 as a whole).
inline bool has_split_table(const DocumentState& d) { return d.doc_flags_c == 0; }
// The header names a help card: F1 goes there.
inline bool has_help_card(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCHelpCard; }
// F1 in a dialog, the notepad, the search dialog or text marking asks for
// the help card too, instead of a built-in help page.
inline bool help_card_from_dialogs(const DocumentState& d) {
  constexpr uint16_t both = flag_bits::kCHelpCard | flag_bits::kCHelpCardFromDialogs;
  return (d.doc_flags_c & both) == both;
}
inline bool has_print_file_name(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCPrintFileName; }
inline bool has_first_spare_ref(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCSpareRef1; }
inline bool has_second_spare_ref(const DocumentState& d) { return d.doc_flags_c & flag_bits::kCSpareRef2; }

// --- flags D: bars and titles ------------------------------------------
inline bool has_title_bar(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDTitleBar; }
inline bool has_command_bar(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDCommandBar; }
// The command bar stands at the top (its row is kept even without the bar).
inline bool command_bar_on_top(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDCommandBarOnTop; }
inline bool has_frame(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDFrame; }
inline bool has_document_title_place(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDDocTitlePos; }
inline bool has_card_title_place(const DocumentState& d) { return d.doc_flags_d & flag_bits::kDCardTitlePos; }

// --- flags E: the bar block ----------------------------------------------
inline bool has_top_bar_text(const DocumentState& d) { return d.bar_flags_e & flag_bits::kETopBar; }
inline bool has_bottom_bar_text(const DocumentState& d) { return d.bar_flags_e & flag_bits::kEBottomBar; }
inline bool has_hot_area_block(const DocumentState& d) { return d.bar_flags_e & flag_bits::kEHotAreas; }

// --- the current card's own flags -----------------------------------------
// The card names a more card (the "More" marker, PgDn at its end).
inline bool card_has_more_ref(const DocumentState& d) {
  return d.card_flags & (1u << (kCardFirstRefBit + 1));
}

}  // namespace htx
