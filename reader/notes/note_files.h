// The two kinds of file the notepad keeps beside a document: the note files
// (NNNN.TXT, one note's text each) and the directory file (the document's
// name with extension DIR, one line per note: topic, place and file). Here
// they are bytes in and bytes out; notes_store.h reads and writes them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace htx::notes {

constexpr int kMaxTopic = 45;          // characters of a note's topic
constexpr int kMaxFileNo = 9999;       // NNNN.TXT numbers 1..9999
constexpr int kMaxCard = 256;          // cards of a topic, counted from 1
constexpr size_t kMaxFileBytes = 12288;  // a longer note or directory file is not loaded
constexpr int kTextRows = 99;          // the edit grid of one note
constexpr int kTextColumns = 76;

struct Note {
  uint16_t topic_no = 0;
  uint16_t card_no = 0;  // counted from 1
  uint16_t line_no = 0;  // counted from 1: the card's top line when the note was made
  uint16_t file_no = 0;  // 1..9999
  std::string topic;     // at most 45 characters, never "{" or "}"
};

// "0007.TXT" for 7.
std::string note_file_name(int file_no);

// A directory file's lines that make notes, in file order. `note_file_exists`
// says whether NNNN.TXT is there; a line whose file is missing, whose topic
// is too long, whose card is out of range or that lacks a part is dropped.
std::vector<Note> parse_directory(std::string_view bytes,
                                  const std::function<bool(int file_no)>& note_file_exists);

// The directory file's bytes for a list: one line per note, CR LF after each.
std::string format_directory(const std::vector<Note>& notes);

// A topic as stored: braces become parentheses (they would end a field of
// the directory file), an empty topic becomes "...", and at most 45
// characters are kept.
std::string clean_topic(std::string_view typed);
// The topic offered for a new note, made from a line of the card: leading
// blanks dropped; one too long is cut after 43 characters and ".." added.
std::string default_topic(std::string_view line_text);

// One note's text as the editor holds it: 99 rows of 76 characters, blank
// where nothing is written.
struct NoteText {
  std::array<std::array<char, kTextColumns>, kTextRows> rows;
  NoteText() { clear(); }
  void clear();
  bool empty() const;
  std::string row(int index) const;  // without trailing blanks
};

// A note file's bytes into the grid: a line per row (ended by CR LF, a lone
// CR or a lone LF), cut at 76 characters, at most 99 rows. Control bytes
// (a file that is not text) become blanks, so the grid holds only what the
// editor can show and save. False when text remained after the 99th row.
bool parse_note_text(std::string_view bytes, NoteText& text);
// The grid as a note file: the rows up to the last one with text, each
// without trailing blanks and with CR LF after it; "" for an empty note.
std::string format_note_text(const NoteText& text);

}  // namespace htx::notes
