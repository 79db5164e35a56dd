#include "engine/ui/messages.h"
#include "reader/reader_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htx {
namespace {

const std::string kPhoneFragment = "Please report the following error to Quillmere at " + std::string(support_phone());

struct TextCase {
  const char* name;
  const Catalogue& catalogue;
  int number;
  std::string text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }


class CatalogueText : public testing::TestWithParam<TextCase> {};

TEST_P(CatalogueText, HoldsTheProgramsOwnWording) {
  const TextCase& c = GetParam();
  EXPECT_EQ(catalogue_text(c.catalogue, c.number), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Both, CatalogueText,
    testing::Values(
        TextCase{"ReaderEmptyFragment", reader_catalogue(), 0, ""},
        TextCase{"ReaderQuestion", reader_catalogue(), 23, "Overwrite existing file?  (Answer \"No\" to append)"},
        TextCase{"ReaderSupport", reader_catalogue(), 15, kPhoneFragment},
        TextCase{"ReaderNoIndex", reader_catalogue(), 29, "No index file was provided"},
        TextCase{"ReaderOkay", reader_catalogue(), 507, "~Okay"},
        TextCase{"ReaderShell", reader_catalogue(), 521, "To return to the Reader, type EXIT and press <ENTER>\r\n"},
        TextCase{"ReaderDosVersion", reader_catalogue(), 522, "\r\nRequires DOS 3.1 or higher\r\n"},
        TextCase{"ReaderSaveColours", reader_catalogue(), 534, "F7:Save CFG file"},
        TextCase{"ReaderMoreFlag", reader_catalogue(), 548, "\xF0More\xF0"},
        TextCase{"ReaderQuotedHelp", reader_catalogue(), 572, "* New note is \"attached\" to the current location"},
        TextCase{"ReaderLastHelpLine", reader_catalogue(), 622, "PgDn"},
        TextCase{"ReaderEndOfTable", reader_catalogue(), 623, ""},
        TextCase{"ReaderPastTheTable", reader_catalogue(), 700, ""},
        TextCase{"SimulatorNothingToDo", simulator_catalogue(), 8, "Nothing to do!"},
        TextCase{"SimulatorSupport", simulator_catalogue(), 26, kPhoneFragment},
        TextCase{"SimulatorLogs", simulator_catalogue(), 27, "and include copies of files MEMCHECK.LOG and DEBUG.LOG"},
        TextCase{"SimulatorImagination", simulator_catalogue(), 42, "Here we use our imagination"},
        TextCase{"SimulatorVersion", simulator_catalogue(), 499, "Version 2.11"},
        TextCase{"SimulatorOkay", simulator_catalogue(), 500, "~Okay"},
        TextCase{"SimulatorDone", simulator_catalogue(), 507, "F10:Done"},
        TextCase{"SimulatorSetup", simulator_catalogue(), 520, "Printer ~setup string"},
        TextCase{"SimulatorPrintOptions", simulator_catalogue(), 521, "PRINT OPTIONS"}),
    [](const auto& info) { return info.param.name; });

TEST(Catalogue, EveryRecipeNamesFragmentsThatExist) {
  for (const Catalogue* catalogue : {&reader_catalogue(), &simulator_catalogue()}) {
    for (size_t message = 0; message < catalogue->recipes.size(); ++message) {
      const auto& codes = catalogue->recipes[message].codes;
      EXPECT_EQ(codes.back(), kCodeEnd) << "recipe " << message << " is not terminated";
      for (uint8_t code : codes) {
        if (code == kCodeEnd) break;
        if (code <= kCodeLastFragment) {
          EXPECT_LT(code, catalogue->fragments.size()) << "recipe " << message;
        }
      }
    }
  }
}

TEST(Catalogue, ButtonAndReportNumbersDifferBetweenPrograms) {
  EXPECT_EQ(catalogue_text(reader_catalogue(), reader_catalogue().okay_text), "~Okay");
  EXPECT_EQ(catalogue_text(simulator_catalogue(), simulator_catalogue().okay_text), "~Okay");
  EXPECT_EQ(reader_catalogue().fatal_message, 17);
  EXPECT_EQ(simulator_catalogue().fatal_message, 20);
  EXPECT_EQ(reader_catalogue().cannot_execute_message, 6);
  EXPECT_EQ(simulator_catalogue().cannot_execute_message, 24);
  EXPECT_EQ(simulator_catalogue().shell_banner, "To return to Simulator, type EXIT and press <ENTER>\r\n");
}

struct ComposeCase {
  const char* name;
  const Catalogue& catalogue;
  int message;
  std::string arg;
  std::string file;
  std::string error_text;
  std::vector<std::string> lines;
  int left_column;
};
void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.name; }


class Compose : public testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, FillsWrapsAndCentres) {
  const ComposeCase& c = GetParam();
  const ComposedMessage composed = compose_message(c.catalogue, c.message, c.arg, c.file, c.error_text);
  EXPECT_EQ(composed.lines, c.lines);
  EXPECT_EQ(composed.left_column, c.left_column);
}

const std::string kLongPath = "C:\\ARCHIVE\\PROJECTS\\MANUALS\\SECOND_EDITION\\CHAPTERS\\APPENDIX\\INDEX.TXT";
const std::string kLongLinuxPath = "/home/reader/archive/projects/manuals/second-edition/chapters/index.htx";
const std::string kLongWord(60, 'W');
const std::string kDoubleBlank = std::string(51, 'a') + ".  " + "Next";  // the blanks at 52 and 53

INSTANTIATE_TEST_SUITE_P(
    Messages, Compose,
    testing::Values(
        ComposeCase{"EmptyArgumentGivesNoLines", reader_catalogue(), 0, "", "", "", {}, 39},
        ComposeCase{"TrailingBlankOfTooManyIsTrimmed", reader_catalogue(), 3, "", "", "",
                    {"Too many files open"}, 30},
        ComposeCase{"FileNameFollowsTheFragments", reader_catalogue(), 2, "", "C:\\DOCS\\MANUAL.HTX", "",
                    {"Unable to open C:\\DOCS\\MANUAL.HTX"}, 23},
        ComposeCase{"PunctuationCodesAppendTheirText", reader_catalogue(), 15, "", "MANUAL.IDX", "",
                    {"Bad or missing file: MANUAL.IDX"}, 24},
        ComposeCase{"ArgumentEndsTheSentence", reader_catalogue(), 13, "250", "", "",
                    {"The highest number you can use is 250"}, 21},
        ComposeCase{"NotepadNameSitsBetweenBlanks", reader_catalogue(), 18, "", "0012.TXT", "",
                    {"Notepad file 0012.TXT too long to load completely"}, 15},
        ComposeCase{"ReaderFatalErrorLine", reader_catalogue(), 10, "", "", "",
                    {"FATAL ERROR: Unable to restore initial conditions"}, 15},
        ComposeCase{"SimulatorDirectoryWithoutProject", simulator_catalogue(), 11, "", "C:\\WORK", "",
                    {"C:\\WORK: directory has no project file"}, 20},
        ComposeCase{"SimulatorFileWithoutDirectory", simulator_catalogue(), 12, "", "BOOK.PRJ", "",
                    {"BOOK.PRJ: file has no project directory"}, 20},
        ComposeCase{"SimulatorInvalidLink", simulator_catalogue(), 17, "", "", "3-2 ",
                    {"3-2 Invalid link: a non-Event link leads to an Event", "card"}, 13},
        ComposeCase{"SimulatorImaginationKeepsItsDots", simulator_catalogue(), 26, "", "", "",
                    {"Here we use our imagination..."}, 24},
        ComposeCase{"SimulatorUncompiledCard", simulator_catalogue(), 16, "", "12-3", "",
                    {"Card 12-3 has not been compiled"}, 24},
        ComposeCase{"LongPathBreaksAfterABackslash", reader_catalogue(), 0, kLongPath, "", "",
                    {"C:\\ARCHIVE\\PROJECTS\\MANUALS\\SECOND_EDITION\\CHAPTERS\\",
                     "APPENDIX\\INDEX.TXT"}, 13},
        ComposeCase{"LinuxPathBreaksAfterASlash", reader_catalogue(), 0, kLongLinuxPath, "", "",
                    {"/home/reader/archive/projects/manuals/second-edition/",
                     "chapters/index.htx"}, 13},
        ComposeCase{"WordWithoutBreaksIsCutAfter53", reader_catalogue(), 0, kLongWord, "", "",
                    {std::string(53, 'W'), std::string(7, 'W')}, 13},
        ComposeCase{"BothBlanksOfAPairAreDropped", reader_catalogue(), 0, kDoubleBlank, "", "",
                    {std::string(51, 'a') + ".", "Next"}, 13},
        ComposeCase{"FiftyFourCharactersStayOneLine", reader_catalogue(), 0, std::string(54, 'x'), "", "",
                    {std::string(54, 'x')}, 12}),
    [](const auto& info) { return info.param.name; });

TEST(Compose, SupportMessagesCarryTheNumberAndTheText) {
  const ComposedMessage reader = compose_message(reader_catalogue(), 17, "", "", "heap");
  EXPECT_EQ(reader.text, kPhoneFragment + ": heap");
  const ComposedMessage simulator = compose_message(simulator_catalogue(), 20, "", "", "heap");
  EXPECT_EQ(simulator.text,
            kPhoneFragment + ", and include copies of files MEMCHECK.LOG and DEBUG.LOG: heap");
  for (const ComposedMessage* m : {&reader, &simulator})
    for (const std::string& line : m->lines) EXPECT_LE(line.size(), 54u) << line;
}

TEST(Compose, OverlongNameIsCutAtTheBufferEnd) {
  const std::string huge(2000, 'N');
  const ComposedMessage composed = compose_message(reader_catalogue(), 4, "", huge, "");
  EXPECT_EQ(composed.text.size(), kComposeBytes - 1);
  EXPECT_EQ(composed.text.substr(0, 15), "Unable to find ");
}

// A name is shown whole while the message fits the lines it may take;
// beyond that it loses directories from the left, so that the file's own
// name always shows.
TEST(Compose, LongNamesAreShortenedFromTheLeft) {
  struct Case {
    size_t max_lines;
    std::vector<std::string> lines;
  };
  const std::string name = "/home/reader/documents/manuals/second-edition/chapters/appendix/index.htx";
  const Case cases[] = {
      {3, {"Unable to find", "/home/reader/documents/manuals/second-edition/", "chapters/appendix/index.htx"}},
      {2, {"Unable to find", ".../manuals/second-edition/chapters/appendix/index.htx"}},
      {1, {"Unable to find .../chapters/appendix/index.htx"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compose_message(reader_catalogue(), 4, "", name, "", c.max_lines).lines, c.lines) << c.max_lines;
  // A last part that no line could hold keeps its end.
  const std::string file(80, 'f');
  const ComposedMessage one = compose_message(reader_catalogue(), 4, "", "/docs/" + file + ".htx", "", 1);
  EXPECT_EQ(one.lines, std::vector<std::string>{"Unable to find ..." + std::string(32, 'f') + ".htx"});
}

TEST(Compose, NameTooLongForTheBufferKeepsItsEnd) {
  std::string name;
  for (int i = 0; i < 60; ++i) name += "/directory";
  name += "/manual.htx";
  const ComposedMessage composed = compose_message(reader_catalogue(), 4, "", name, "");
  EXPECT_LE(composed.text.size(), kComposeBytes - 1);
  EXPECT_EQ(composed.text.substr(0, 18), "Unable to find ...");
  EXPECT_EQ(composed.text.substr(composed.text.size() - 21), "/directory/manual.htx");
}

TEST(Compose, NumbersOutsideTheRecipesGiveNothing) {
  EXPECT_TRUE(compose_message(reader_catalogue(), 20, "x", "", "").lines.empty());
  EXPECT_TRUE(compose_message(simulator_catalogue(), -3, "x", "", "").lines.empty());
}

struct LayoutCase {
  const char* name;
  int lines;
  std::string button;
  int bottom;
  int button_row;
  int button_col;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }


class MessageBoxPlace : public testing::TestWithParam<LayoutCase> {};

TEST_P(MessageBoxPlace, BottomAndButtonFollowTheLineCount) {
  const LayoutCase& c = GetParam();
  const MessageBoxLayout box = message_box_layout(c.lines, c.button);
  EXPECT_EQ(box.top, 7);
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.right, 71);
  EXPECT_EQ(box.bottom, c.bottom);
  EXPECT_EQ(box.button_row, c.button_row);
  EXPECT_EQ(box.button_col, c.button_col);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MessageBoxPlace,
                         testing::Values(LayoutCase{"Empty", 0, "~Okay", 12, 11, 60},
                                         LayoutCase{"OneLine", 1, "~Okay", 12, 11, 60},
                                         LayoutCase{"TwoLines", 2, "~Okay", 13, 12, 60},
                                         LayoutCase{"FiveLines", 5, "~Okay", 16, 15, 60},
                                         LayoutCase{"ShortButton", 1, "~Ok", 12, 11, 61},
                                         LayoutCase{"LongButton", 1, "~Accept", 12, 11, 58}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace htx
