// The keyword table: one numbering for the records of compiled action
// lists, the keys of a project file and the commands of bar buttons.
#pragma once

#include <string_view>

namespace htx {

constexpr int kKeywordCount = 117;  // numbers 0 to 116

// Numbers the simulator's own code needs by name.
namespace keyword {
constexpr int kJump = 4;
constexpr int kNext = 7;
constexpr int kHome = 10;
constexpr int kQuit = 36;
constexpr int kColor = 64;
constexpr int kHelp = 67;
constexpr int kMenu = 68;
constexpr int kPrint = 74;
constexpr int kEvent = 81;
constexpr int kOrigin = 85;
constexpr int kTitle = 89;
constexpr int kPassword = 90;
constexpr int kExtension = 91;
constexpr int kRespath = 92;
constexpr int kHomeDesignate = 93;
constexpr int kScrollAll = 94;
constexpr int kKeyStyle = 95;
constexpr int kTbar = 96;
constexpr int kGbar = 97;
constexpr int kYourColors = 98;
constexpr int kTframe = 99;
constexpr int kHideHome = 100;
constexpr int kFastButtons = 101;
constexpr int kCbar = 102;
constexpr int kNoHotHelp = 103;
constexpr int kNoHotDlg = 104;
constexpr int kNoHotPrn = 105;
constexpr int kNoHotExit = 106;
constexpr int kNoHotMenu = 107;
constexpr int kNoPrinting = 108;
constexpr int kNoShell = 109;
constexpr int kNoSaves = 110;
constexpr int kTitlePos = 111;
constexpr int kTopicPos = 112;
constexpr int kTbarScr = 113;
constexpr int kCbarScr = 114;
}  // namespace keyword

// The number of a word, compared without regard to case; -1 when no entry
// has it (the empty entries match nothing).
int keyword_number(std::string_view word);

// The word of a number ("" for an empty entry or a number outside the table).
std::string_view keyword_name(int number);

}  // namespace htx
