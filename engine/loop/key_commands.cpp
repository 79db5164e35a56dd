#include "engine/loop/key_commands.h"

#include <cctype>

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
  Command command;
};


constexpr KeyEntry kTableA[] = {
    {Match::word, keys::kEsc, Command::kMenu},
    {Match::word, keys::kF1, Command::kHelp},
    {Match::cursor, keys::kScanRight, Command::kFollow},
    {Match::word, keys::kEnter, Command::kFollow},
    {Match::word, keys::kKpEnter, Command::kFollow},
    {Match::cursor, keys::kScanHome, Command::kHome},
    {Match::word, keys::kCtrlLeft, Command::kOrigin},
    {Match::word, keys::kCtrlGreyLeft, Command::kOrigin},
    {Match::word, keys::kCtrlBackspace, Command::kOrigin},
    {Match::cursor, keys::kScanPgUp, Command::kPageUp},
    {Match::cursor, keys::kScanLeft, Command::kReturn},
    {Match::word, keys::kBackspace, Command::kReturn},
    {Match::cursor, keys::kScanDown, Command::kNextLink},
    {Match::word, keys::kTab, Command::kNextLink},
    {Match::cursor, keys::kScanUp, Command::kPreviousLink},
    {Match::word, keys::kShiftTab, Command::kPreviousLink},
    {Match::cursor, keys::kScanPgDn, Command::kPageDown},
    {Match::cursor, keys::kScanEnd, Command::kEnd},
    {Match::character, '=', Command::kNextHit},
    {Match::character, '+', Command::kNextHit},
    {Match::character, '-', Command::kPreviousHit},
    {Match::character, '_', Command::kPreviousHit},
    {Match::word, keys::kSpace, Command::kClearHilite},
};

constexpr KeyEntry kTableB[] = {
    {Match::word, keys::kEsc, Command::kMenu},
    {Match::word, keys::kF1, Command::kHelp},
    {Match::word, keys::kEnter, Command::kFollow},
    {Match::word, keys::kKpEnter, Command::kFollow},
    {Match::cursor, keys::kScanHome, Command::kHome},
    {Match::word, keys::kCtrlBackspace, Command::kOrigin},
    {Match::cursor, keys::kScanPgUp, Command::kPageUp},
    {Match::word, keys::kBackspace, Command::kReturn},
    {Match::cursor, keys::kScanRight, Command::kNextLink},
    {Match::word, keys::kTab, Command::kNextLink},
    {Match::cursor, keys::kScanLeft, Command::kPreviousLink},
    {Match::word, keys::kShiftTab, Command::kPreviousLink},
    {Match::cursor, keys::kScanPgDn, Command::kPageDown},
    {Match::cursor, keys::kScanEnd, Command::kEnd},
    {Match::cursor, keys::kScanDown, Command::kLinkBelow},
    {Match::cursor, keys::kScanUp, Command::kLinkAbove},
    {Match::character, '=', Command::kNextHit},
    {Match::character, '+', Command::kNextHit},
    {Match::character, '-', Command::kPreviousHit},
    {Match::character, '_', Command::kPreviousHit},
    {Match::word, keys::kSpace, Command::kClearHilite},
};

constexpr KeyEntry kSharedTable[] = {
    {Match::word, keys::kAltX, Command::kQuit},
    {Match::word, keys::kAltP, Command::kPrint},
};

bool matches(const KeyEntry& e, uint16_t key) {
  switch (e.match) {
    case Match::word: return key == e.value;
    case Match::cursor: return is_cursor_key(key, uint8_t(e.value));
    case Match::character: return (key & 0xFF) == e.value;
  }
  return false;
}

Command lookup(std::span<const KeyEntry> table, uint16_t key) {
  for (const KeyEntry& e : table)
    if (matches(e, key)) return e.command;
  return Command::kNone;
}

}  // namespace

bool hot_area_key_matches(uint16_t area_key, uint16_t key, bool any_case) {
  if (area_key == 0) return false;
  if (area_key == key) return true;
  if ((area_key >> 8) != 0 || (key & 0xFF) == 0) return false;
  const int typed = key & 0xFF, wanted = area_key & 0xFF;
  if (typed == wanted) return true;
  return any_case && std::toupper(typed) == std::toupper(wanted);
}

Command key_command(uint16_t key, bool table_b) {
  if (key == 0) return Command::kNone;
  const Command found = table_b ? lookup(kTableB, key) : lookup(kTableA, key);
  return found != Command::kNone ? found : lookup(kSharedTable, key);
}

}  // namespace htx
