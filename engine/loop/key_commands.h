// The reading loop's key tables: a BIOS key word becomes a command code.
// Table A is the usual one; documents that ask for it use table B, where
// the arrows move the selection bar; a third table holds the keys both share.
#pragma once

#include <cstdint>

namespace htx {

namespace cmd {
constexpr int kMenu = 10;
constexpr int kHelp = 11;
constexpr int kFollow = 12;
constexpr int kHome = 13;
constexpr int kOrigin = 14;
constexpr int kPageUp = 15;
constexpr int kReturn = 16;
constexpr int kNextLink = 17;
constexpr int kPreviousLink = 18;
constexpr int kPageDown = 19;
constexpr int kEnd = 20;
constexpr int kLinkBelow = 21;
constexpr int kLinkAbove = 22;
constexpr int kNextCard = 23;
constexpr int kPreviousCard = 24;
constexpr int kQuit = 40;
constexpr int kPrint = 44;
constexpr int kNotepad = 46;
constexpr int kColours = 48;
constexpr int kSearch = 60;
constexpr int kNextHit = 61;
constexpr int kPreviousHit = 62;
constexpr int kClearHilite = 63;
}  // namespace cmd

// The command for `key` (0: none): table B when `table_b`, else table A,
// then the shared table.
int key_command(uint16_t key, bool table_b);

}  // namespace htx
