#include <gtest/gtest.h>

#include <string>

#include "reader/notes/note_files.h"

namespace htx::notes {
namespace {

bool odd_files_exist(int file_no) { return file_no % 2 == 1; }

TEST(NotesDirectory, KeepsGoodLinesAndDropsTheRestSilently) {
  struct Case {
    const char* line;
    bool kept;
  } cases[] = {
      {"{T=Wiring the relay}{C=12-3}{L=5}{F=0007.TXT}", true},
      {"junk {F=0001.TXT} more {L=2}{C=0-1} {T=Any order}", true},
      {"{T=123456789012345678901234567890123456789012345}{C=1-1}{L=1}{F=0001.TXT}", true},
      {"{T=1234567890123456789012345678901234567890123456}{C=1-1}{L=1}{F=0001.TXT}", false},
      {"{T=card 256}{C=1-256}{L=1}{F=0001.TXT}", true},
      {"{T=card 257}{C=1-257}{L=1}{F=0001.TXT}", false},
      {"{T=card 0}{C=1-0}{L=1}{F=0001.TXT}", false},
      {"{T=no dash}{C=13}{L=1}{F=0001.TXT}", false},
      {"{T=five topic digits}{C=12345-1}{L=1}{F=0001.TXT}", false},
      {"{T=line 0}{C=1-1}{L=0}{F=0001.TXT}", false},
      {"{T=file missing}{C=1-1}{L=1}{F=0002.TXT}", false},
      {"{T=file 0}{C=1-1}{L=1}{F=0000.TXT}", false},
      {"{T=no line}{C=1-1}{F=0001.TXT}", false},
      {"T=no braces C=1-1 L=1 F=0001.TXT", false},
      {"{T=unclosed}{C=1-1}{L=1}{F=0001.TXT", false},
      {"", false},
  };
  for (const Case& c : cases) {
    auto notes = parse_directory(std::string(c.line) + "\r\n", odd_files_exist);
    EXPECT_EQ(notes.size(), c.kept ? 1u : 0u) << c.line;
  }
  // The lines around a bad one still load, in file order.
  auto notes = parse_directory(
      "{T=a}{C=12-3}{L=5}{F=0007.TXT}\r\n{T=b}{C=1-257}{L=1}{F=0001.TXT}\r\n"
      "{T=c}{C=x4-y2}{L=9}{F=9.TXT}\n",
      odd_files_exist);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].topic, "a");
  EXPECT_EQ(notes[0].topic_no, 12);
  EXPECT_EQ(notes[0].card_no, 3);
  EXPECT_EQ(notes[0].line_no, 5);
  EXPECT_EQ(notes[0].file_no, 7);
  EXPECT_EQ(notes[1].topic, "c");
  EXPECT_EQ(notes[1].topic_no, 4);
  EXPECT_EQ(notes[1].card_no, 2);
  EXPECT_EQ(notes[1].file_no, 9);
}

TEST(NotesDirectory, WritesOneLinePerNoteThatReadsBack) {
  std::vector<Note> notes = {{12, 3, 5, 7, "Wiring the relay"}, {0, 256, 1, 9999, "..."}};
  const std::string bytes = format_directory(notes);
  EXPECT_EQ(bytes,
            "{T=Wiring the relay}{C=12-3}{L=5}{F=0007.TXT}\r\n"
            "{T=...}{C=0-256}{L=1}{F=9999.TXT}\r\n");
  auto again = parse_directory(bytes, odd_files_exist);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].file_no, 9999);
  EXPECT_EQ(again[1].card_no, 256);
}

TEST(NoteTopics, BracesBecomeParenthesesAndLongDefaultsAreCut) {
  EXPECT_EQ(clean_topic("a {b} c"), "a (b) c");
  EXPECT_EQ(clean_topic(""), "...");
  EXPECT_EQ(clean_topic(std::string(50, 'x')), std::string(45, 'x'));
  EXPECT_EQ(default_topic("   Relay wiring"), "Relay wiring");
  EXPECT_EQ(default_topic(std::string(46, 'y')), std::string(43, 'y') + "..");
  EXPECT_EQ(default_topic(std::string(45, 'y')), std::string(45, 'y'));
}

TEST(NoteText, LinesFillRowsAndAreWrittenWithoutTrailingBlanks) {
  NoteText text;
  EXPECT_TRUE(parse_note_text("first  \r\n\r\nthird\nfourth\r", text));
  EXPECT_EQ(text.row(0), "first");
  EXPECT_EQ(text.row(1), "");
  EXPECT_EQ(text.row(2), "third");
  EXPECT_EQ(text.row(3), "fourth");
  EXPECT_EQ(format_note_text(text), "first\r\n\r\nthird\r\nfourth\r\n");
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(format_note_text(text), "");
}

TEST(NoteText, ALongOrBinaryFileIsCutToWhatTheEditorHolds) {
  NoteText text;
  std::string many;
  for (int i = 0; i < 100; ++i) many += "line " + std::to_string(i) + "\r\n";
  EXPECT_FALSE(parse_note_text(many, text));  // the 100th line does not fit
  EXPECT_EQ(text.row(98), "line 98");
  EXPECT_TRUE(parse_note_text(many.substr(0, many.rfind("line 99")), text));

  EXPECT_TRUE(parse_note_text(std::string(80, 'w') + "\r\n", text));
  EXPECT_EQ(text.row(0), std::string(76, 'w'));
  EXPECT_TRUE(parse_note_text(std::string("a\0b\x1b" "c\x7f", 6), text));
  EXPECT_EQ(text.row(0), "a b c");
}

}  // namespace
}  // namespace htx::notes
