// The notepad as a user meets it in the real reader: a note written, saved
// and read again; saved however the reader ends; an empty note that leaves
// no file; a note too long to load; browse notes listing, retitling,
// deleting and jumping; and saves that fail, on injected write failures and
// on a full file system.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader/reader_services.h"
#include "reader/startup.h"
#include "support/golden.h"
#include "support/headless_run.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

std::string note_source() {
  std::string source = R"(document NOTE
title "Notes test"
topic 1
card 0
  line "Wiring the relay"
  line "{door 1 1|Next card}"
)";
  for (int i = 3; i <= 40; ++i) source += "  line \"Line " + std::to_string(i) + "\"\n";
  source += "card 1\n  line \"Second card here.\"\n";
  return source;
}

struct NotesDocument {
  TempDir dir;
  std::string error;
  bool ok = false;

  NotesDocument() { ok = build_source(note_source(), dir.path(), error, dir.path()); }
  ReaderRun read(const std::string& script) const { return run_reader({"NOTE.HTX"}, script, dir.path()); }
  // Three notes: two on the first card (lines 1 and 30), one on the second.
  void write_three_notes() const {
    dir.write("NOTE.DIR",
              "{T=Relay wiring}{C=1-1}{L=1}{F=0001.TXT}\r\n"
              "{T=The second card}{C=1-2}{L=1}{F=0002.TXT}\r\n"
              "{T=Further down}{C=1-1}{L=30}{F=0003.TXT}\r\n");
    dir.write("0001.TXT", "first note\r\n");
    dir.write("0002.TXT", "second note\r\n");
    dir.write("0003.TXT", "third note\r\n");
  }
};

// A text row of a dump, trailing blanks cut.
std::string row_of(const std::string& dump, int row) {
  std::string line = line_of(dump, row);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The notepad opened from the menu bar's Read menu.
const std::string kOpen = "Esc \"rn\" ";
// New from the notepad's menu, the suggested topic replaced by `topic`.
std::string new_note(const std::string& topic) { return "\"n\" Ctrl-Enter \"" + topic + "\" Enter "; }

TEST(NotepadE2E, ANoteIsWrittenSavedAndComesBackWhenOpenedAgain) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  const ReaderRun write =
      doc.read(kOpen + new_note("Relay {coil}") + "\"Check the coil\" Enter \"and the contacts\" Alt-F4");
  EXPECT_EQ(write.status, 0) << write.output;
  EXPECT_EQ(doc.dir.read("NOTE.DIR"), "{T=Relay (coil)}{C=1-1}{L=1}{F=0001.TXT}\r\n");
  EXPECT_EQ(doc.dir.read("0001.TXT"), "Check the coil\r\nand the contacts\r\n");
  const ReaderRun reopen = doc.read(kOpen + "Down End");
  expect_screen_matches_golden(reopen.dump, "reader", "Notepad_ANoteComesBack");
}

TEST(NotepadE2E, TheNewNotesTopicStartsFromTheCardsTopLine) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  const ReaderRun run = doc.read(kOpen + "\"n\" Enter \"x\" Alt-F4");
  EXPECT_EQ(doc.dir.read("NOTE.DIR"), "{T=Wiring the relay}{C=1-1}{L=1}{F=0001.TXT}\r\n");
  const ReaderRun box = doc.read(kOpen + "Esc \"n\"");
  expect_screen_matches_golden(box.dump, "reader", "Notepad_TheTopicBoxOfANewNote");
}

TEST(NotepadE2E, TheOpenNoteIsSavedHoweverTheReaderEnds) {
  const struct {
    const char* name;
    const char* ending;
  } cases[] = {
      {"ClosedThenAltX", "Alt-F4 Alt-X"},
      {"MinimisedThenAltX", "Alt-M Alt-X"},
      {"MinimisedFromTheMenuThenAltX", "Esc \"m\" Alt-X"},
      {"ScriptEndsInTheEditor", ""},
      {"ScriptEndsInTheNotepadMenu", "Esc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotesDocument doc;
    ASSERT_TRUE(doc.ok) << doc.error;
    const ReaderRun run = doc.read(kOpen + new_note("draft") + "\"kept\" " + c.ending);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(doc.dir.read("0001.TXT"), "kept\r\n");
    EXPECT_EQ(doc.dir.read("NOTE.DIR"), "{T=draft}{C=1-1}{L=1}{F=0001.TXT}\r\n");
  }
}

TEST(NotepadE2E, MinimisedTheSameNoteComesBackWithItsCursor) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  // Minimised on the first card, read the second, back: "ab" goes on.
  const ReaderRun run = doc.read(kOpen + new_note("t") + "\"ab\" Alt-M Tab Enter " + kOpen + "\"c\" Alt-F4");
  EXPECT_EQ(doc.dir.read("0001.TXT"), "abc\r\n");
}

TEST(NotepadE2E, TheMouseAndHelpWorkInTheEditor) {
  const struct {
    const char* name;
    const char* keys;  // after "abc" typed into a new note
    const char* text;  // the note file afterwards
  } cases[] = {
      {"AClickInTheTextPutsTheCursorThere", "click:10,4 \"X\"", "abc\r\n\r\n        X\r\n"},
      {"AClickOnTheTitleRowOpensTheMenu", "click:40,0 \"c\" \"gone\"", "abc\r\n"},
      {"TheScrollBarsLowerPartMovesDown", "click:79,8 \"x\"", "abc\r\n   x\r\n"},
      {"ItsMiddleDoesNothing", "click:79,6 \"x\"", "abcx\r\n"},
      {"HelpAndBackToTheText", "F1 Esc \"d\"", "abcd\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotesDocument doc;
    ASSERT_TRUE(doc.ok) << doc.error;
    (void)doc.read(kOpen + new_note("t") + "\"abc\" " + c.keys + " Alt-F4");
    EXPECT_EQ(doc.dir.read("0001.TXT"), c.text);
  }
}

TEST(NotepadE2E, AnEmptyNoteLeavesNoFile) {
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {
      {"NothingTyped", ""},
      {"TypedAndErased", "\"ab\" Backspace Backspace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotesDocument doc;
    ASSERT_TRUE(doc.ok) << doc.error;
    (void)doc.read(kOpen + new_note("empty") + c.keys + " Alt-F4");
    EXPECT_FALSE(doc.dir.exists("0001.TXT"));
    EXPECT_FALSE(doc.dir.exists("NOTE.DIR"));
  }
}

TEST(NotepadE2E, ANoteTooLongToLoadIsCutAndSaysSo) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  std::string long_note;
  for (int i = 1; i <= 101; ++i) long_note += "line " + std::to_string(i) + "\r\n";
  doc.dir.write("NOTE.DIR", "{T=long}{C=1-1}{L=1}{F=0001.TXT}\r\n");
  doc.dir.write("0001.TXT", long_note);
  const ReaderRun shown = doc.read(kOpen);
  EXPECT_NE(shown.dump.find("Notepad file "), std::string::npos) << shown.dump;
  EXPECT_NE(shown.dump.find("0001.TXT too long"), std::string::npos) << shown.dump;
  EXPECT_NE(shown.dump.find("to load completely"), std::string::npos) << shown.dump;
  // Behind the message, the first 99 lines are there.
  EXPECT_EQ(row_of(shown.dump, 2).substr(0, 11), "\u2551 line 1 ");
  // The 99th line is the last one there.
  const ReaderRun end = doc.read(kOpen + "Enter Ctrl-End");
  EXPECT_EQ(row_of(end.dump, 10).substr(0, 12), "\u2551 line 99 ");
  // Closed untouched, the file keeps every line.
  (void)doc.read(kOpen + "Enter Alt-F4");
  EXPECT_EQ(doc.dir.read("0001.TXT"), long_note);
}

TEST(NotepadE2E, BrowseNotesListsEveryNote) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  doc.write_three_notes();
  const ReaderRun run = doc.read(kOpen + "Esc \"b\" Down");
  expect_screen_matches_golden(run.dump, "reader", "Notepad_BrowseNotesList");
}

TEST(NotepadE2E, BrowseNotesRetitlesDeletesOpensAndJumps) {
  const struct {
    const char* name;
    const char* keys;  // in browse notes, on the second note
    const char* directory;
    bool second_file;
    const char* top_row;  // of the reading screen afterwards ("": not checked)
  } cases[] = {
      {"F2RetitlesTheNote", "F2 Ctrl-Enter \"New {title}\" Enter Esc Esc Alt-F4",
       "{T=Relay wiring}{C=1-1}{L=1}{F=0001.TXT}\r\n{T=New (title)}{C=1-2}{L=1}{F=0002.TXT}\r\n"
       "{T=Further down}{C=1-1}{L=30}{F=0003.TXT}\r\n",
       true, ""},
      {"EscOnTheTopicKeepsIt", "F2 \"zzz\" Esc Esc Esc Alt-F4", nullptr, true, ""},
      {"DelDeletesTheNoteAndItsFile", "Del",
       "{T=Relay wiring}{C=1-1}{L=1}{F=0001.TXT}\r\n{T=Further down}{C=1-1}{L=30}{F=0003.TXT}\r\n",
       false, ""},
      {"F5JumpsToTheNotesCard", "F5", nullptr, true, "Second card here."},
      {"F5OnANoteOfThisCardGoesToItsLine", "Down F5", nullptr, true, "Line 30"},
      {"F10OpensTheNoteInTheEditor", "F10 \"more \" Alt-F4", nullptr, true, "Wiring the relay"},
  };
  const std::string three =
      "{T=Relay wiring}{C=1-1}{L=1}{F=0001.TXT}\r\n{T=The second card}{C=1-2}{L=1}{F=0002.TXT}\r\n"
      "{T=Further down}{C=1-1}{L=30}{F=0003.TXT}\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotesDocument doc;
    ASSERT_TRUE(doc.ok) << doc.error;
    doc.write_three_notes();
    const ReaderRun run = doc.read(kOpen + "Esc \"b\" Down " + c.keys);
    EXPECT_EQ(doc.dir.read("NOTE.DIR"), c.directory ? c.directory : three);
    EXPECT_EQ(doc.dir.exists("0002.TXT"), c.second_file);
    EXPECT_EQ(doc.dir.read("0001.TXT"), "first note\r\n");
    if (*c.top_row) {
      EXPECT_EQ(row_of(run.dump, 0), c.top_row);
    }
  }
  // F10 opened the second note: the typing went there.
  NotesDocument doc;
  doc.write_three_notes();
  (void)doc.read(kOpen + "Esc \"b\" Down F10 \"more \" Alt-F4");
  EXPECT_EQ(doc.dir.read("0002.TXT"), "more second note\r\n");
}

TEST(NotepadE2E, DeletingTheOpenNoteLeavesAnEmptyEditor) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  doc.write_three_notes();
  // The first note is open (the card's line 1); deleted, typing makes nothing.
  const ReaderRun run = doc.read(kOpen + "\"x\" Esc \"b\" Del Esc Esc Alt-F4");
  EXPECT_FALSE(doc.dir.exists("0001.TXT"));
  EXPECT_EQ(doc.dir.read("NOTE.DIR"),
            "{T=The second card}{C=1-2}{L=1}{F=0002.TXT}\r\n{T=Further down}{C=1-1}{L=30}{F=0003.TXT}\r\n");
}

// The reader run in this process on `dir`, with writes failing after
// `budget` bytes: what the file layer does on a full disk.
struct FailingRun {
  int status = -1;
  std::string dump;
};
FailingRun read_with_failing_writes(const TempDir& dir, const std::string& script, uint32_t budget) {
  RunSettings settings;
  settings.working_dir = dir.path();
  HeadlessRun run(script, settings);
  run.dos.limit_writes(budget);
  install_program_services(run.ctx, reader_services());
  StartupInput input;
  input.program_path = run.dos.to_dos_path(dir.file("READER.EXE"));
  input.args = {"NOTE.HTX"};
  (void)run_reader(run.ctx, input);
  FailingRun result;
  result.dump = run.dump();
  result.status = run.end();
  return result;
}

TEST(NotepadE2E, ASaveThatFailsSaysSoAndKeepsTheOldNoteWhole) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  doc.write_three_notes();
  const FailingRun run = read_with_failing_writes(doc.dir, kOpen + "\"a longer text \" Alt-F4", 4);
  EXPECT_NE(run.dump.find("Unable to write"), std::string::npos) << run.dump;
  EXPECT_NE(run.dump.find("0001.TXT"), std::string::npos) << run.dump;
  // The run's end tried again and failed again: its status says so.
  EXPECT_EQ(run.status, 9);
  EXPECT_EQ(doc.dir.read("0001.TXT"), "first note\r\n");
  EXPECT_FALSE(doc.dir.exists("NOTES.$$$"));
}

// A small file system of its own, filled up, under the test's directory.
class FullFileSystem {
 public:
  explicit FullFileSystem(const std::string& dir) : dir_(dir) {
    if (geteuid() != 0) {
      reason_ = "not running as root: no file system of its own can be mounted";
      return;
    }
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
      reason_ = std::string("tmpfs could not be mounted: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullFileSystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // Writes until nothing more fits.
  void fill() const {
    std::ofstream out(dir_ + "/FILLER.BIN", std::ios::binary);
    const std::string block(512, 'f');
    while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
    }
    std::ofstream one(dir_ + "/FILLER.TWO", std::ios::binary);
    while (one.put('f') && one.flush()) {
    }
  }

 private:
  std::string dir_;
  std::string reason_;
  bool mounted_ = false;
};

TEST(NotepadE2E, ASaveOntoAFullFileSystemKeepsTheOldNoteWhole) {
  NotesDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  const std::string notes_dir = doc.dir.make_dir("notes");
  FullFileSystem disk(notes_dir);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string saved_note = "the old note\r\n";
  std::ofstream(notes_dir + "/NOTE.DIR") << "{T=old}{C=1-1}{L=1}{F=0001.TXT}\r\n";
  std::ofstream(notes_dir + "/0001.TXT") << saved_note;
  disk.fill();
  const ReaderRun run = run_reader({"--notes", notes_dir, "NOTE.HTX"},
                                   kOpen + "\"" + std::string(60, 'n') + "\" Alt-F4", doc.dir.path());
  EXPECT_NE(run.dump.find("Unable to write"), std::string::npos) << run.dump;
  EXPECT_EQ(run.status, 9) << run.output;
  std::ifstream in(notes_dir + "/0001.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved_note);
}

}  // namespace
}  // namespace htx::test
