#include "engine/loop/key_commands.h"

#include <span>

#include "engine/ui/input.h"

namespace htx {

namespace {

enum class Match : uint8_t {
  word,       // the key word itself
  cursor,     // a cursor-block scan code in any of its three forms
  character,  // the character, whatever key typed it
};

struct KeyEntry {
  Match match;
  uint16_t value;
  int command;
};

constexpr uint16_t kCtrlLeft = 0x7300;
constexpr uint16_t kCtrlLeftGrey = 0x73E0;
constexpr uint16_t kCtrlBackspace = 0x0E7F;
constexpr uint16_t kAltX = 0x2D00;
constexpr uint16_t kAltP = 0x1900;

constexpr KeyEntry kTableA[] = {
    {Match::word, keys::kEsc, cmd::kMenu},
    {Match::word, keys::kF1, cmd::kHelp},
    {Match::cursor, keys::kScanRight, cmd::kFollow},
    {Match::word, keys::kEnter, cmd::kFollow},
    {Match::word, keys::kKpEnter, cmd::kFollow},
    {Match::cursor, keys::kScanHome, cmd::kHome},
    {Match::word, kCtrlLeft, cmd::kOrigin},
    {Match::word, kCtrlLeftGrey, cmd::kOrigin},
    {Match::word, kCtrlBackspace, cmd::kOrigin},
    {Match::cursor, keys::kScanPgUp, cmd::kPageUp},
    {Match::cursor, keys::kScanLeft, cmd::kReturn},
    {Match::word, keys::kBackspace, cmd::kReturn},
    {Match::cursor, keys::kScanDown, cmd::kNextLink},
    {Match::word, keys::kTab, cmd::kNextLink},
    {Match::cursor, keys::kScanUp, cmd::kPreviousLink},
    {Match::word, keys::kShiftTab, cmd::kPreviousLink},
    {Match::cursor, keys::kScanPgDn, cmd::kPageDown},
    {Match::cursor, keys::kScanEnd, cmd::kEnd},
    {Match::character, '=', cmd::kNextHit},
    {Match::character, '+', cmd::kNextHit},
    {Match::character, '-', cmd::kPreviousHit},
    {Match::character, '_', cmd::kPreviousHit},
    {Match::word, keys::kSpace, cmd::kClearHilite},
};

constexpr KeyEntry kTableB[] = {
    {Match::word, keys::kEsc, cmd::kMenu},
    {Match::word, keys::kF1, cmd::kHelp},
    {Match::word, keys::kEnter, cmd::kFollow},
    {Match::word, keys::kKpEnter, cmd::kFollow},
    {Match::cursor, keys::kScanHome, cmd::kHome},
    {Match::word, kCtrlBackspace, cmd::kOrigin},
    {Match::cursor, keys::kScanPgUp, cmd::kPageUp},
    {Match::word, keys::kBackspace, cmd::kReturn},
    {Match::cursor, keys::kScanRight, cmd::kNextLink},
    {Match::word, keys::kTab, cmd::kNextLink},
    {Match::cursor, keys::kScanLeft, cmd::kPreviousLink},
    {Match::word, keys::kShiftTab, cmd::kPreviousLink},
    {Match::cursor, keys::kScanPgDn, cmd::kPageDown},
    {Match::cursor, keys::kScanEnd, cmd::kEnd},
    {Match::cursor, keys::kScanDown, cmd::kLinkBelow},
    {Match::cursor, keys::kScanUp, cmd::kLinkAbove},
    {Match::character, '=', cmd::kNextHit},
    {Match::character, '+', cmd::kNextHit},
    {Match::character, '-', cmd::kPreviousHit},
    {Match::character, '_', cmd::kPreviousHit},
    {Match::word, keys::kSpace, cmd::kClearHilite},
};

constexpr KeyEntry kSharedTable[] = {
    {Match::word, kAltX, cmd::kQuit},
    {Match::word, kAltP, cmd::kPrint},
};

bool matches(const KeyEntry& e, uint16_t key) {
  switch (e.match) {
    case Match::word: return key == e.value;
    case Match::cursor: return is_cursor_key(key, uint8_t(e.value));
    case Match::character: return (key & 0xFF) == e.value;
  }
  return false;
}

int lookup(std::span<const KeyEntry> table, uint16_t key) {
  for (const KeyEntry& e : table)
    if (matches(e, key)) return e.command;
  return 0;
}

}  // namespace

int key_command(uint16_t key, bool table_b) {
  if (key == 0) return 0;
  const int found = table_b ? lookup(kTableB, key) : lookup(kTableA, key);
  return found ? found : lookup(kSharedTable, key);
}

}  // namespace htx
