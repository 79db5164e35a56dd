// Pull-down menus: a bar on the top screen row with one drop-down per item,
// cascading submenus, and trees without a bar (the notepad's). One routine
// runs every tree and returns the command code of the choice, the same
// numbers the reading loop gives its keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

struct Context;

// Item commands besides positive choices.
constexpr int16_t kMenuUnavailable = 0;  // drawn as unavailable, skipped, not choosable
constexpr int16_t kMenuDoesNothing = -1;
// A command below -2 opens menu number -command of the same tree.

// Shortcut codes: the low byte names the key, the high byte its modifiers.
constexpr uint16_t kShortcutAlt = 0x0100;
constexpr uint16_t kShortcutShift = 0x0200;
constexpr uint16_t kShortcutCtrl = 0x0400;
constexpr uint16_t kShortcutDel = 13;
constexpr uint16_t kShortcutIns = 14;
constexpr uint16_t kShortcutPgUp = 15;
constexpr uint16_t kShortcutPgDn = 16;
constexpr uint16_t kShortcutGreyPlus = 17;
constexpr uint16_t kShortcutGreyMinus = 18;
constexpr uint16_t kShortcutGreyStar = 19;
constexpr uint16_t kShortcutSubmenu = 31;  // a right-pointing triangle

// The text shown right-aligned in an item's row ("Alt-P", "F4", "+"),
// empty for 0 and for codes that name no key.
std::string shortcut_text(uint16_t code);

struct MenuBar {
  std::vector<std::string_view> labels;  // hot-letter texts
  std::vector<uint8_t> columns;          // on row 0
  std::vector<uint8_t> hot_letters;      // upper case
  int count() const { return static_cast<int>(labels.size()); }
};

// One drop-down box.
struct Menu {
  int16_t top = 0, left = 0, bottom = 0, right = 0;  // border included
  std::vector<uint8_t> separators;                   // rows of separator lines
  std::vector<std::string_view> labels;              // hot-letter text of each item
  std::vector<uint8_t> hot_letters;                  // upper case
  std::vector<uint8_t> rows;                         // screen row of each item
  std::vector<int16_t> commands;
  std::vector<uint16_t> shortcuts;  // 0 = none
  std::unique_ptr<uint8_t[]> save;  // the screen under the open box
  int count() const { return static_cast<int>(commands.size()); }
};

struct MenuSystem {
  int16_t bar_item = 0;  // last highlighted bar item, kept between runs
  std::unique_ptr<MenuBar> bar;  // null for a tree without a bar
  std::vector<Menu> menus;       // menu i belongs to bar item i
  // Called just before a drop-down opens, to set what is available.
  std::function<void(Context&, MenuSystem&, int menu)> prepare;
};

// Runs the tree. open -1: the bar alone, on the last-used item; a menu
// index: that drop-down opened at once. Returns the chosen command, 0
// when the user left without a choice (or a box could not be saved: then
// last_error is 1), or kRunEnded when the input ended while it was open.
int menu_run(Context& ctx, MenuSystem& system, int open);

}  // namespace htx
