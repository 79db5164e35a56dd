// Printing in the real reader: the print dialog, the printer port's bytes
// as --printer hands them to a file or a command, print files with their
// overwrite-or-append question, the PRINT action and the print reference.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/shell/config.h"
#include "engine/shell/config_file.h"
#include "engine/ui/colours.h"
#include "engine/loop/program_services.h"
#include "engine/ui/catalogue.h"
#include "reader/reader_catalogue.h"
#include "reader/reader_services.h"
#include "support/golden.h"
#include "support/reading_run.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// Card 1-0: two lines with a link and an action link that prints 1-2;
// 1-1: twelve numbered lines, printed from 1-0's print reference in the
// second document; 1-2: one line with a code page 437 letter.
std::string print_document(const std::string& first_card_extra = "") {
  std::string source =
      "document PRN\n"
      "topic 1\ncard 0\n  title \"Home\"\n" + first_card_extra +
      "  line \"Hello {door 1 1|the link} world\"\n"
      "  line \"{action 1 50|Print the other}\"\n"
      "card 1\n";
  for (int i = 1; i <= 12; ++i) source += "  line \"Line " + std::to_string(i) + "\"\n";
  source += "card 2\n  line \"Caf\\x82 cr\\x8Ame\"\n"
            "action-block\n  list 1 50\n    PRINT 1 2\n";
  return source;
}

std::string crlf_lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

std::string blank_lines(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\r\n";
  return out;
}

// The twelve lines of card 1-1, from `first` to `last`, each after `left`
// blanks.
std::string numbered(int first, int last, int left = 0) {
  std::string out;
  for (int i = first; i <= last; ++i) out += std::string(size_t(left), ' ') + "Line " + std::to_string(i) + "\r\n";
  return out;
}

class Printing : public testing::Test {
 protected:
  void build(const std::string& source = print_document()) {
    std::string error;
    ASSERT_TRUE(build_source(source, dir.path(), error, dir.path())) << error;
  }

  // The configuration file the reader finds in its directory.
  void configure(const PrintSettings& print) {
    ConfigState config;
    config.print = print;
    ColourTable colours;
    std::vector<uint8_t> out(kConfigMaxWrittenBytes);
    out.resize(write_configuration_bytes(config, colours, out));
    dir.write("READER.CFG", std::string(out.begin(), out.end()));
  }

  ReaderRun read(const std::string& keys, std::vector<std::string> args = {}) {
    if (args.empty()) args = {"--printer", dir.file("printer.out")};
    args.push_back("PRN.HTX");
    return run_reader(args, keys, dir.path());
  }

  static std::string screen(const ReaderRun& run) { return run.dump.substr(0, 25 * 81); }

  TempDir dir;
};

// The dialog opens with the focus on F5:Print; the target group is four
// items back, and D there chooses the disk file and edits its name.
const std::string kToFile = "Alt-P Shift-Tab Shift-Tab Shift-Tab Shift-Tab \"d\" ";

TEST_F(Printing, ThePrinterGetsWholePagesOfTheDefaultLayout) {
  build();
  const ReaderRun run = read("Alt-P F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("printer.out"), crlf_lines({"Hello the link world", "Print the other"}) + blank_lines(64));
  // The dialog is gone and the card is as it was.
  EXPECT_EQ(screen(run).substr(0, 20), "Hello the link world");
  EXPECT_EQ(screen(run).find("PRINT"), std::string::npos);
}

TEST_F(Printing, TheConfigurationGivesMarginsPageLengthAndSetupString) {
  PrintSettings print;
  print.top_margin = 2;
  print.bottom_margin = 3;
  print.left_margin = 4;
  print.page_length = 10;
  print.setup = "27,,300,a12";
  configure(print);
  build(print_document("  print 1 1\n"));
  const ReaderRun run = read("Alt-P F5");
  EXPECT_EQ(run.status, 0) << run.output;
  // The setup bytes first; pages of 10 lines: 2 blank, 5 of text, 3 blank
  // (the last page padded out).
  const std::string expected = std::string("\x1b\x0c") + blank_lines(2) + numbered(1, 5, 4) + blank_lines(3) +
                               blank_lines(2) + numbered(6, 10, 4) + blank_lines(3) + blank_lines(2) +
                               numbered(11, 12, 4) + blank_lines(6);
  EXPECT_EQ(dir.read("printer.out"), expected);
}

TEST_F(Printing, MarginsThatLeaveNoBodyAreDropped) {
  PrintSettings print;
  print.top_margin = 40;
  print.bottom_margin = 40;
  print.page_length = 7;
  configure(print);
  build(print_document("  print 1 1\n"));
  (void)read("Alt-P F5");
  EXPECT_EQ(dir.read("printer.out"), numbered(1, 7) + numbered(8, 12) + blank_lines(2));
}

TEST_F(Printing, EscInTheDialogGivesEverySettingBack) {
  build();
  // A top margin of 5 typed, then Esc; the next print has none.
  const ReaderRun run = read("Alt-P Shift-Tab Shift-Tab Shift-Tab \"t\" \"5\" Enter Esc Alt-P F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("printer.out"), crlf_lines({"Hello the link world", "Print the other"}) + blank_lines(64));
}

TEST_F(Printing, TheDialogAsItOpens) {
  build();
  const ReaderRun run = read("Alt-P");
  expect_screen_matches_golden(run.dump, "printing");
}

TEST_F(Printing, ThePrintActionPrintsItsCardAndStaysWhereItWas) {
  build();
  const ReaderRun run = read("Tab Enter F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("printer.out"), std::string("Caf\x82 cr\x8A") + "me\r\n" + blank_lines(65));
  EXPECT_EQ(screen(run).substr(0, 20), "Hello the link world");
}

TEST_F(Printing, ACommandGetsUtf8TextWithoutTheSetupString) {
  PrintSettings print;
  print.setup = "27,69";
  print.page_length = 2;
  configure(print);
  build();
  const std::string out = dir.file("piped.txt");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string got;
  } cases[] = {
      {"Text", {"--printer", "|tee " + out}, "Caf\u00e9 cr\u00e8me\r\n\r\n"},
      {"Raw", {"--printer", "|tee " + out, "--printer-raw"}, "\x1b\x45" "Caf\x82 cr\x8A" "me\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(out.c_str());
    const ReaderRun run = read("Tab Enter F5", c.args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("piped.txt"), c.got);
  }
}

TEST_F(Printing, APrinterThatIsNotThereIsNotReady) {
  build();
  dir.make_dir("adir");
  const struct {
    const char* name;
    std::string destination;
  } cases[] = {
      {"Directory", dir.file("adir")},
      {"MissingDevice", "/dev/htx-no-such-printer"},
      {"MissingCommand", "|htx-no-such-command --now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReaderRun run = read("Alt-P F5", {"--printer", c.destination});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(screen(run).find("Printer not ready"), std::string::npos) << screen(run);
  }
}

TEST_F(Printing, ACommandThatFailsIsReportedWithItsStatus) {
  build();
  dir.write("fail.sh", "#!/bin/sh\ncat >/dev/null\necho 'no paper in tray 2' >&2\nexit 3\n");
  chmod(dir.file("fail.sh").c_str(), 0755);
  const ReaderRun run = read("Alt-P F5", {"--printer", "|./fail.sh"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(screen(run).find("The printer command ./fail.sh ended with status 3:"), std::string::npos) << screen(run);
  EXPECT_NE(screen(run).find("paper in tray 2"), std::string::npos) << screen(run);
}

TEST_F(Printing, APrintFileIsWrittenAndThenAppendedToOrOverwritten) {
  build();
  const std::string text = crlf_lines({"Hello the link world", "Print the other"});
  // A new file: the lines alone, no page layout.
  ReaderRun run = read(kToFile + "\"out.txt\" Enter F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("OUT.TXT"), text);
  // There: No appends after a blank line, and the next print appends
  // without asking, until the disk-file option is chosen again.
  run = read(kToFile + "\"out.txt\" Enter F5 \"n\" Alt-P F5");
  EXPECT_EQ(dir.read("OUT.TXT"), text + "\r\n\r\n" + text + "\r\n\r\n" + text);
  run = read(kToFile + "\"out.txt\" Enter F5 \"y\"");
  EXPECT_EQ(dir.read("OUT.TXT"), text);
  // Appending, then the disk-file option chosen again: the question again
  // (Yes: overwritten).
  run = read(kToFile + "\"out.txt\" Enter F5 \"n\" " + kToFile + "Enter F5 \"y\"");
  EXPECT_EQ(dir.read("OUT.TXT"), text);
  run = read(kToFile + "\"out.txt\" Enter F5 Esc");
  EXPECT_EQ(dir.read("OUT.TXT"), text);
  EXPECT_EQ(screen(run).find("Overwrite"), std::string::npos);
}

TEST_F(Printing, TheDocumentsPrintFileNameIsOffered) {
  build("document PRN\nprint-file SAVED.TXT\n" + print_document().substr(13));
  const ReaderRun run = read(kToFile + "Enter F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("SAVED.TXT"), crlf_lines({"Hello the link world", "Print the other"}));
}

TEST_F(Printing, ALinuxPathTypedForThePrintFileIsFound) {
  build();
  dir.make_dir("sub");
  const ReaderRun run = read(kToFile + "\"" + dir.file("sub/p.txt") + "\" Enter F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("sub/P.TXT"), crlf_lines({"Hello the link world", "Print the other"}));
}

// Each program shows printing's messages under its own numbers.
TEST(PrintingMessages, EachProgramsCatalogueGivesTheTexts) {
  const struct {
    const char* name;
    const Catalogue* catalogue;
  } programs[] = {{"Reader", &reader_catalogue()}, {"Simulator", &simulator_catalogue()}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.name);
    const auto with_catalogue = [&](Context& ctx) {
      ProgramServices services = reader_services();
      services.catalogue = p.catalogue;
      install_program_services(ctx, std::move(services));
    };
    // No printer at all.
    ReadingResult run = read_document(print_document(), "Alt-P F5", {}, with_catalogue);
    EXPECT_NE(run.dump.find("Printer not ready"), std::string::npos) << run.dump.substr(0, 2025);
    // A print file that is there: the question.
    const std::string source = "document PRN\nprint-file PRN.HTX\n" + print_document().substr(13);
    run = read_document(source, kToFile + "Enter F5", {}, with_catalogue);
    EXPECT_NE(run.dump.find("Overwrite existing file?  (Answer \"No\" to append)"), std::string::npos)
        << run.dump.substr(0, 2025);
  }
}

}  // namespace
}  // namespace htx::test
