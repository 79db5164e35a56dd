// The keyword numbers that name compiled action records and the operands
// inside them (a condition, a setting, a symbolic jump target, a menu
// choice's action). The same numbers come back to the reading loop as the
// result of a run.
#pragma once

#include <cstdint>

namespace htx::action {

constexpr uint8_t kEnd = 0;
constexpr uint8_t kJump = 4;
constexpr uint8_t kNext = 7;
constexpr uint8_t kHome = 10;
constexpr uint8_t kRunBatch = 11;
constexpr uint8_t kRun = 12;
constexpr uint8_t kLookFor = 17;
constexpr uint8_t kRefresh = 20;
constexpr uint8_t kPlay = 21;
constexpr uint8_t kWaitFor = 25;
constexpr uint8_t kDelay = 26;
constexpr uint8_t kTryMode = 27;
constexpr uint8_t kMode = 28;
constexpr uint8_t kText = 29;
constexpr uint8_t kIf = 31;
constexpr uint8_t kFailed = 32;
constexpr uint8_t kGoto = 33;
constexpr uint8_t kLabel = 34;
constexpr uint8_t kSet = 35;
constexpr uint8_t kQuit = 36;
constexpr uint8_t kOkay = 37;
constexpr uint8_t kStop = 38;
constexpr uint8_t kAsk = 39;
constexpr uint8_t kAnswer = 40;
constexpr uint8_t kGraphic = 41;
constexpr uint8_t kFlic = 51;
constexpr uint8_t kGraphicBox = 52;
constexpr uint8_t kGraphicText = 53;
constexpr uint8_t kBlink = 54;
constexpr uint8_t kAnsi = 55;
constexpr uint8_t kFadeIn = 57;
constexpr uint8_t kFadeOut = 58;
constexpr uint8_t kHotspot = 61;
constexpr uint8_t kDraw = 62;
constexpr uint8_t kColor = 64;
constexpr uint8_t kMono = 65;
constexpr uint8_t kHelp = 67;
constexpr uint8_t kMenu = 68;
constexpr uint8_t kAbout = 69;
constexpr uint8_t kWelcome = 70;
constexpr uint8_t kSearch = 71;
constexpr uint8_t kNotepad = 72;
constexpr uint8_t kBookmark = 73;
constexpr uint8_t kPrint = 74;
constexpr uint8_t kSearchNext = 75;
constexpr uint8_t kSearchPrevious = 76;
constexpr uint8_t kBack = 77;
constexpr uint8_t kPrevious = 78;
constexpr uint8_t kEvent = 81;
constexpr uint8_t kMore = 84;
constexpr uint8_t kOrigin = 85;

}  // namespace htx::action
