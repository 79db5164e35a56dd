// The two numberings the reading loop speaks.
//
// Command: what a key, a menu choice or text marking asks of the loop. The
// key tables, both menu trees and the loop use these numbers, so a menu
// choice and a key press lead to the same action.
//
// ActionCode: the keyword numbers that name compiled action records and the
// operands inside them, and that an action list, an event, a hot area or a
// bar button hands back to the loop as its result. The same table numbers
// project-file keys and bar-button commands.
//
// The two are different tables (command 10 opens the menu bar, action code
// 10 goes home); command_for_action says which action codes the loop carries
// out as one of its commands.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/document/card_ref.h"

namespace htx {

enum class Command : int16_t {
  kNone = 0,
  kMenu = 10,           // Esc: the menu bar
  kHelp = 11,           // F1: the help card or the navigation help page
  kFollow = 12,         // the selected link or hotspot
  kHome = 13,           // scroll to the top, then the home card
  kOrigin = 14,         // the card's origin reference
  kPageUp = 15,
  kReturn = 16,         // back along the way the user came
  kNextLink = 17,
  kPreviousLink = 18,
  kPageDown = 19,       // at the end of a card with a more reference: that card
  kEnd = 20,
  kLinkBelow = 21,      // a link on a lower row (key table B)
  kLinkAbove = 22,
  kNextCard = 23,       // the card's next reference
  kPreviousCard = 24,   // the card's previous reference
  kQuit = 40,           // also closes the notepad
  kPrint = 44,
  kNotepad = 46,
  kColours = 48,
  kNewNote = 49,        // the notepad's own menu
  kBrowseNotes = 50,
  kMinimiseNotepad = 51,
  kSearch = 60,         // the keyword search dialog
  kNextHit = 61,
  kPreviousHit = 62,
  kClearHilite = 63,
  kSaveAndLeave = 99,   // the simulator: leave and hand the card back
};

// The number a menu item or a key table stores.
constexpr int16_t command_code(Command c) { return static_cast<int16_t>(c); }

// Every keyword, by its number.
enum class ActionCode : uint8_t {
  kNone = 0,
  kInclude = 1, kAll = 2, kExclude = 3, kJump = 4, kRandom = 5, kTour = 6, kNext = 7,
  kRetrace = 8, kJumpList = 9, kHome = 10, kRunBat = 11, kRun = 12, kLoad = 13, kForm = 14,
  kNew = 15, kNetwork = 16, kLookFor = 17, kLib = 18, kSwap = 19, kRefresh = 20, kPlay = 21,
  kRepeat = 22, kOpen = 23, kSystem = 24, kWaitFor = 25, kDelay = 26, kTryMode = 27,
  kMode = 28, kText = 29, kHide = 30, kIf = 31, kFailed = 32, kGoto = 33, kLabel = 34,
  kSet = 35, kQuit = 36, kOkay = 37, kStop = 38, kAsk = 39, kAnswer = 40, kGraphic = 41,
  kNormal = 42, kDiagonal = 43, kWipe = 44, kSplit = 45, kUnveil = 46, kVenetian = 47,
  kTunnelIn = 48, kTunnelOut = 49, kCheck = 50, kFlic = 51, kGBox = 52, kGText = 53,
  kBlink = 54, kAnsi = 55, kFull = 56, kFadeIn = 57, kFadeOut = 58, kOn = 59, kOff = 60,
  kHotspot = 61, kDraw = 62, kErase = 63, kColor = 64, kMono = 65, kFrame = 66, kHelp = 67,
  kMenu = 68, kAbout = 69, kWelcome = 70, kSearch = 71, kNotepad = 72, kBookmark = 73,
  kPrint = 74, kSearchNext = 75, kSearchPrevious = 76, kBack = 77, kPrevious = 78,
  kReport = 79, kVk2 = 80, kEvent = 81, kInit = 82, kScroll = 83, kMore = 84, kOrigin = 85,
  kExit = 87, kTitle = 89, kPassword = 90, kExtension = 91, kResPath = 92,
  kHomeDesignate = 93, kScrollAll = 94, kKeyStyle = 95, kTBar = 96, kGBar = 97,
  kYourColors = 98, kTFrame = 99, kHideHome = 100, kFastButtons = 101, kCBar = 102,
  kNoHotHelp = 103, kNoHotDialog = 104, kNoHotPrint = 105, kNoHotExit = 106,
  kNoHotMenu = 107, kNoPrinting = 108, kNoShell = 109, kNoSaves = 110, kTitlePos = 111,
  kTopicPos = 112, kTBarScript = 113, kCBarScript = 114, kId = 116,
};

constexpr int kActionCodeCount = 117;

// What an action list, an event, a hot area or a button hands the loop: a
// code (kNone: carry on) and, for kJump, the card to go to (topic -1: one
// step back along the way; topic 0: nowhere, ignored). kEvent names in
// `target` the action list to run as an event.
struct ActionResult {
  ActionCode code = ActionCode::kNone;
  CardRef target;
};

// The loop command an action code is carried out as (NEXT as the next card,
// BACK as a return, MENU as the menu bar, ...); nothing for the codes the
// loop treats apart (JUMP, HOME, QUIT, PRINT, EVENT) and for those it
// ignores.
constexpr std::optional<Command> command_for_action(ActionCode code) {
  switch (code) {
    case ActionCode::kNext: return Command::kNextCard;
    case ActionCode::kColor: return Command::kColours;
    case ActionCode::kHelp: return Command::kHelp;
    case ActionCode::kMenu: return Command::kMenu;
    case ActionCode::kSearch: return Command::kSearch;
    case ActionCode::kNotepad: return Command::kNotepad;
    case ActionCode::kSearchNext: return Command::kNextHit;
    case ActionCode::kSearchPrevious: return Command::kPreviousHit;
    case ActionCode::kBack: return Command::kReturn;
    case ActionCode::kPrevious: return Command::kPreviousCard;
    case ActionCode::kOrigin: return Command::kOrigin;
    default: return std::nullopt;
  }
}

}  // namespace htx
