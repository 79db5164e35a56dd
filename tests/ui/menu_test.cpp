#include "reader/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/document/document_flags.h"
#include "reader/reader_menus.h"
#include "support/golden.h"
#include "support/temp_dir.h"
#include "ui/ui_rig.h"

namespace htx {
namespace {

using test::UiRig;
namespace key = test::key;

constexpr uint16_t kAltP = kShortcutAlt | 'P';

TEST(MenuShortcut, TextsOfEveryKind) {
  struct Case {
    uint16_t code;
    const char* text;
  };
  const Case cases[] = {{0, ""},
                        {1, "F1"},
                        {12, "F12"},
                        {13, "Del"},
                        {14, "Ins"},
                        {15, "PgUp"},
                        {16, "PgDn"},
                        {17, "Grey+"},
                        {18, "Grey-"},
                        {19, "Grey*"},
                        {20, ""},
                        {31, "\x10"},
                        {'+', "+"},
                        {kAltP, "Alt-P"},
                        {kShortcutAlt | 4, "Alt-F4"},
                        {kShortcutShift | 5, "Shf-F5"},
                        {kShortcutCtrl | kShortcutAlt | kShortcutDel, "Alt-Ctl-Del"},
                        {kShortcutShift | kShortcutCtrl | 'A', "Shf-Ctl-A"}};
  for (const Case& c : cases) EXPECT_EQ(shortcut_text(c.code), c.text) << c.code;
}

TEST(MenuIndexName, LastThreeCharactersBecomeIdx) {
  EXPECT_EQ(index_file_name("C:\\DOCS\\MANUAL.HTX"), "C:\\DOCS\\MANUAL.IDX");
  EXPECT_EQ(index_file_name("ab"), "IDX");
}

// A reader with its menus, a document in a scratch directory and, when
// wanted, its index file.
class ReaderMenuRig : public UiRig {
 public:
  test::TempDir dir;
  ReaderMenus menus;
  MenuDocumentFacts facts;

  explicit ReaderMenuRig(bool with_index = true) {
    dir.write("MANUAL.HTX", "x");
    if (with_index) dir.write("MANUAL.IDX", "x");
    facts.document_name = ctx.dos.to_dos_path(dir.file("MANUAL.HTX"));
    make_reader_menus(menus);
    menus.document_facts = [this](Context&) { return facts; };
  }

  int run(int open) {
    int result = -99;
    EXPECT_NO_THROW(result = menu_run(ctx, menus.main, open));
    return result;
  }
};

struct MenuKeyCase {
  const char* name;
  int open;
  std::vector<uint16_t> keys;
  int expected;
  bool with_index = true;
  bool printing_disabled = false;
};

void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeys : public testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKeys, ChooseTheCommand) {
  const MenuKeyCase& c = GetParam();
  ReaderMenuRig rig(c.with_index);
  rig.facts.printing_disabled = c.printing_disabled;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  for (uint16_t k : c.keys) rig.press({k});
  EXPECT_EQ(rig.run(c.open), c.expected);
  EXPECT_EQ(rig.machine.video_ram, before);
}

const uint16_t kP = test::typed('p'), kT = test::typed('t'), kR = test::typed('r'),
               kX = test::typed('x'), kO = test::typed('O'), kS = test::typed('s');

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuKeys,
    testing::Values(
        MenuKeyCase{"EnterOnFileChoosesPrint", 0, {key::kEnter}, 44},
        MenuKeyCase{"DownThenEnterChoosesExit", 0, {key::kDown, key::kEnter}, 40},
        MenuKeyCase{"DownWrapsBackToPrint", 0, {key::kDown, key::kDown, key::kEnter}, 44},
        MenuKeyCase{"CtrlXAndCtrlEMoveTheBar", 0, {0x2D18, 0x2D18, 0x1205, key::kEnter}, 40},
        MenuKeyCase{"LeftOnFileOpensOptions", 0, {key::kLeft, key::kEnter}, 48},
        MenuKeyCase{"RightOnOptionsOpensFile", 2, {key::kRight, key::kEnter}, 44},
        MenuKeyCase{"CtrlDOnFileOpensRead", 0, {0x2004, key::kEnter}, 60},
        MenuKeyCase{"LetterPInReadIsSearchPrevious", 1, {kP}, 62},
        MenuKeyCase{"LetterTInReadIsSearchNext", 1, {kT}, 61},
        MenuKeyCase{"LetterXInFileIsExit", 0, {kX}, 40},
        MenuKeyCase{"LetterOfNoItemIgnored", 0, {kR, key::kEnter}, 44},
        MenuKeyCase{"EscLeavesTheDropDown", 0, {key::kEsc}, 0},
        MenuKeyCase{"BarAloneLeftWrapsToOptions", -1, {key::kLeft, key::kEnter, key::kEnter}, 48},
        MenuKeyCase{"BarAloneRightThenEnter", -1, {key::kRight, key::kEnter, key::kEnter}, 60},
        MenuKeyCase{"BarAloneLetterOpensItsMenu", -1, {kO, key::kEnter}, 48},
        MenuKeyCase{"BarAloneLetterRThenS", -1, {kR, kS}, 60},
        MenuKeyCase{"BarAloneUpIgnored", -1, {key::kUp, key::kEnter, key::kEnter}, 44},
        MenuKeyCase{"BarAloneEscLeaves", -1, {key::kEsc}, 0},
        MenuKeyCase{"NoIndexDownLandsOnNotepad", 1, {key::kEnter}, 46, false},
        MenuKeyCase{"NoIndexDownSkipsSearchItems", 1, {key::kDown, key::kEnter}, 46, false},
        MenuKeyCase{"NoIndexSearchLetterIgnored", 1, {kS, kT, key::kEnter}, 46, false},
        MenuKeyCase{"PrintingForbiddenSkipsPrint", 0, {key::kEnter}, 40, true, true},
        MenuKeyCase{"PrintingForbiddenLetterIgnored", 0, {kP, key::kEnter}, 40, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, BarItemIsKeptBetweenRuns) {
  ReaderMenuRig rig;
  rig.press({key::kRight, key::kRight, key::kEsc});
  EXPECT_EQ(rig.run(-1), 0);
  EXPECT_EQ(rig.menus.main.bar_item, kOptionsMenu);
  rig.press({key::kEnter, key::kEnter});
  EXPECT_EQ(rig.run(-1), 48);
}

struct ScreenCase {
  const char* name;
  int open;
  bool with_index;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class MenuScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(MenuScreen, MatchesItsReference) {
  ReaderMenuRig rig(GetParam().with_index);
  rig.snapshot();
  rig.press({key::kEsc});
  EXPECT_EQ(rig.run(GetParam().open), 0);
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuScreen,
                         testing::Values(ScreenCase{"BarAlone", -1, true},
                                         ScreenCase{"File", kFileMenu, true},
                                         ScreenCase{"Read", kReadMenu, true},
                                         ScreenCase{"ReadWithoutIndex", kReadMenu, false},
                                         ScreenCase{"Options", kOptionsMenu, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, NotepadMenuScreen) {
  UiRig rig;
  ReaderMenus menus;
  make_reader_menus(menus);
  rig.snapshot();
  rig.press({key::kDown, key::kDown, key::kEnter});
  EXPECT_EQ(menu_run(rig.ctx, menus.notepad, 0), 51);
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

TEST(Menu, NotepadLettersChoose) {
  UiRig rig;
  ReaderMenus menus;
  make_reader_menus(menus);
  rig.press({test::typed('c')});
  EXPECT_EQ(menu_run(rig.ctx, menus.notepad, 0), 40);
  rig.press({test::typed('b')});
  EXPECT_EQ(menu_run(rig.ctx, menus.notepad, 0), 50);
}

TEST(Menu, ShortcutTextsFollowTheDocumentsFlags) {
  ReaderMenuRig rig;
  auto file_rows = [&](bool no_print_key, bool no_quit_key) {
    rig.facts.print_key_disabled = no_print_key;
    rig.facts.quit_key_disabled = no_quit_key;
    rig.snap_host.screens.clear();
    rig.snapshot();
    rig.press({key::kEsc});
    rig.run(kFileMenu);
    return std::make_pair(rig.shot_text(0, 2, 13, 5), rig.shot_text(0, 4, 13, 5));
  };
  EXPECT_EQ(file_rows(false, false), std::make_pair(std::string("Alt-P"), std::string("Alt-X")));
  EXPECT_EQ(file_rows(true, false), std::make_pair(std::string("     "), std::string("Alt-X")));
  EXPECT_EQ(file_rows(false, true), std::make_pair(std::string("Alt-P"), std::string("     ")));
  EXPECT_EQ(file_rows(false, false), std::make_pair(std::string("Alt-P"), std::string("Alt-X")));
}

TEST(Menu, FactsComeFromTheOpenDocumentByDefault) {
  UiRig rig;
  test::TempDir dir;
  dir.write("BOOK.HTX", "x");
  dir.write("BOOK.IDX", "x");
  ReaderMenus menus;
  make_reader_menus(menus);
  rig.document_flags(flag_bits::kBNoPrinting, 0);
  rig.ctx.document->document_name = rig.ctx.dos.to_dos_path(dir.file("BOOK.HTX"));
  rig.press({key::kEnter});
  EXPECT_EQ(menu_run(rig.ctx, menus.main, kFileMenu), 40);
  rig.press({key::kEnter});
  EXPECT_EQ(menu_run(rig.ctx, menus.main, kReadMenu), 60);
}

TEST(Menu, SearchItemsFollowTheDocumentsIndexFile) {
  ReaderMenuRig rig;
  rig.dir.write("OTHER.HTX", "x");
  rig.dir.make_dir("RES");
  auto first_choice = [&](const std::string& name, const std::string& resources) {
    rig.facts.document_name = rig.ctx.dos.to_dos_path(rig.dir.file(name));
    rig.facts.resource_path = resources;
    rig.press({key::kEnter});
    return rig.run(kReadMenu);
  };
  EXPECT_EQ(first_choice("MANUAL.HTX", ""), 60);
  EXPECT_EQ(first_choice("OTHER.HTX", ""), 46);
  rig.dir.write("RES/OTHER.IDX", "x");
  // The same document keeps what was found when it was first seen.
  EXPECT_EQ(first_choice("OTHER.HTX", rig.ctx.dos.to_dos_path(rig.dir.file("RES"))), 46);
  EXPECT_EQ(first_choice("MANUAL.HTX", ""), 60);
  EXPECT_EQ(first_choice("OTHER.HTX", "C:\\NOWHERE;" + rig.ctx.dos.to_dos_path(rig.dir.file("RES"))), 60);
}

struct ClickCase {
  const char* name;
  int open;
  std::vector<std::pair<int, int>> clicks;  // (column, row)
  bool right = false;
  int expected;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class MenuMouse : public testing::TestWithParam<ClickCase> {};

TEST_P(MenuMouse, ClicksOpenChooseAndLeave) {
  const ClickCase& c = GetParam();
  ReaderMenuRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  for (auto [col, row] : c.clicks) {
    if (c.right) rig.right_click(col, row);
    else rig.click(col, row);
  }
  rig.press({key::kEnter});  // if the clicks left a box open
  EXPECT_EQ(rig.run(c.open), c.expected);
  EXPECT_EQ(rig.machine.video_ram, before);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuMouse,
    testing::Values(ClickCase{"ClickOnItemChoosesIt", 0, {{5, 4}}, false, 40},
                    ClickCase{"ClickOnBarLabelOpensItsMenu", 0, {{15, 0}}, false, 48},
                    ClickCase{"ClickOnBarLabelFromBarAlone", -1, {{8, 0}, {10, 6}}, false, 46},
                    ClickCase{"ClickOutsideLeaves", 0, {{50, 12}}, false, 0},
                    ClickCase{"ClickOnSeparatorIgnored", 0, {{5, 3}}, false, 44},
                    ClickCase{"ClickOnBorderIgnored", 0, {{0, 2}}, false, 44},
                    ClickCase{"ClickOnBarOffTheLabelsIgnored", 0, {{60, 0}}, false, 44},
                    ClickCase{"RightClickLeaves", 0, {{5, 4}}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree with a cascading submenu: item 2 of menu 0 opens menu 3.
MenuSystem cascading_tree() {
  MenuSystem s;
  s.menus.resize(4);
  Menu& top = s.menus[0];
  top.top = 1, top.left = 0, top.bottom = 5, top.right = 20;
  top.labels = {"~One", "~Nothing", "~More"};
  top.hot_letters = {'O', 'N', 'M'};
  top.rows = {2, 3, 4};
  top.commands = {71, kMenuDoesNothing, -3};
  top.shortcuts = {0, 0, kShortcutSubmenu};
  Menu& sub = s.menus[3];
  sub.top = 3, sub.left = 18, sub.bottom = 6, sub.right = 34;
  sub.labels = {"~Deeper", "~Back"};
  sub.hot_letters = {'D', 'B'};
  sub.rows = {4, 5};
  sub.commands = {72, 73};
  sub.shortcuts = {0, 0};
  return s;
}

TEST(Menu, SubmenuOpensOverItsParentAndEscReturnsToIt) {
  UiRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  MenuSystem tree = cascading_tree();
  rig.press({test::typed('n'), test::typed('m')});
  rig.snapshot();
  rig.press({key::kLeft, key::kEsc});
  rig.snapshot();
  rig.press({key::kUp, key::kUp, key::kEnter});
  EXPECT_EQ(menu_run(rig.ctx, tree, 0), 71);
  EXPECT_EQ(rig.shot_text(0, 4, 20, 6), "Deeper");
  EXPECT_EQ(rig.shot_text(0, 4, 2, 4), "More");  // the parent stays drawn
  EXPECT_EQ(rig.shot_attr(0, 4, 21), rig.slot_attr(kMenuSelectionBar));
  EXPECT_EQ(rig.shot_text(1, 4, 25, 6), UiRig::text_of(before, 4, 25, 6));
  EXPECT_EQ(rig.machine.video_ram, before);
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

TEST(Menu, SubmenuChoiceClosesEveryBox) {
  UiRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  MenuSystem tree = cascading_tree();
  rig.press({key::kDown, key::kDown, key::kEnter, test::typed('b')});
  EXPECT_EQ(menu_run(rig.ctx, tree, 0), 73);
  EXPECT_EQ(rig.machine.video_ram, before);
}

TEST(Menu, ClickInParentBoxClosesTheSubmenu) {
  UiRig rig;
  MenuSystem tree = cascading_tree();
  rig.press({test::typed('m')});
  rig.click(3, 2);
  EXPECT_EQ(menu_run(rig.ctx, tree, 0), 71);
}

TEST(Menu, DescriptionThatIsNoBoxLeavesWithoutChoice) {
  UiRig rig;
  MenuSystem tree = cascading_tree();
  tree.menus[0].bottom = 0;  // not a box at all
  EXPECT_EQ(menu_run(rig.ctx, tree, 0), 0);
}

}  // namespace
}  // namespace htx
