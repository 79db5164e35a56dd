#include "reader/notes/note_files.h"

#include <cstdio>
#include <optional>

namespace htx::notes {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The fields of one directory line, as found.
struct LineFields {
  std::optional<std::string> topic, card, line, file;
};

// Brace groups of one line: the key letter first, the value from the "="
// to the closing brace; text outside the groups and a group without its
// closing brace are passed over.
LineFields split_fields(std::string_view line) {
  LineFields fields;
  size_t at = 0;
  while ((at = line.find('{', at)) != std::string_view::npos) {
    const size_t close = line.find('}', at + 1);
    if (close == std::string_view::npos) break;
    std::string_view group = line.substr(at + 1, close - at - 1);
    at = close + 1;
    if (group.empty()) continue;
    const size_t equals = group.find('=');
    std::string value(equals == std::string_view::npos ? std::string_view() : group.substr(equals + 1));
    switch (group[0]) {
      case 'T': fields.topic = value; break;
      case 'C': fields.card = value; break;
      case 'L': fields.line = value; break;
      case 'F': fields.file = value; break;
      default: break;
    }
  }
  return fields;
}

// Digits up to `max_digits` (other characters skipped); nothing when there
// are none or too many.
std::optional<int> digits_of(std::string_view text, int max_digits) {
  int value = 0, count = 0;
  for (char c : text) {
    if (!is_digit(c)) continue;
    if (++count > max_digits) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (count == 0) return std::nullopt;
  return value;
}

// The leading digits of a field, or nothing; values past `max` are none.
std::optional<int> leading_number(std::string_view text, int max) {
  long value = 0;
  size_t i = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > max) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<Note> note_of(const LineFields& fields, const std::function<bool(int)>& exists) {
  if (!fields.topic || !fields.card || !fields.line || !fields.file) return std::nullopt;
  if (fields.topic->size() > static_cast<size_t>(kMaxTopic)) return std::nullopt;
  const size_t dash = fields.card->find('-');
  if (dash == std::string::npos) return std::nullopt;
  auto topic_no = digits_of(std::string_view(*fields.card).substr(0, dash), 4);
  auto card_no = digits_of(std::string_view(*fields.card).substr(dash + 1), 3);
  if (!topic_no || !card_no || *card_no < 1 || *card_no > kMaxCard) return std::nullopt;
  auto line_no = leading_number(*fields.line, 0xFFFF);
  if (!line_no || *line_no < 1) return std::nullopt;
  auto file_no = leading_number(*fields.file, kMaxFileNo);
  if (!file_no || *file_no < 1 || !exists(*file_no)) return std::nullopt;
  Note note;
  note.topic_no = static_cast<uint16_t>(*topic_no);
  note.card_no = static_cast<uint16_t>(*card_no);
  note.line_no = static_cast<uint16_t>(*line_no);
  note.file_no = static_cast<uint16_t>(*file_no);
  note.topic = clean_topic(*fields.topic);
  return note;
}

}  // namespace

std::string note_file_name(int file_no) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.TXT", file_no);
  return name;
}

std::vector<Note> parse_directory(std::string_view bytes, const std::function<bool(int)>& exists) {
  std::vector<Note> notes;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (auto note = note_of(split_fields(line), exists)) notes.push_back(std::move(*note));
  }
  return notes;
}

std::string format_directory(const std::vector<Note>& notes) {
  std::string out;
  for (const Note& note : notes) {
    out += "{T=" + note.topic + "}{C=" + std::to_string(note.topic_no) + "-" +
           std::to_string(note.card_no) + "}{L=" + std::to_string(note.line_no) + "}{F=" +
           note_file_name(note.file_no) + "}\r\n";
  }
  return out;
}

std::string clean_topic(std::string_view typed) {
  std::string topic(typed.substr(0, kMaxTopic));
  for (char& c : topic) {
    if (c == '{') c = '(';
    if (c == '}') c = ')';
  }
  return topic.empty() ? "..." : topic;
}

std::string default_topic(std::string_view line_text) {
  const size_t first = line_text.find_first_not_of(' ');
  std::string topic(first == std::string_view::npos ? std::string_view() : line_text.substr(first));
  if (topic.size() > static_cast<size_t>(kMaxTopic)) topic = topic.substr(0, kMaxTopic - 2) + "..";
  return topic;
}

void NoteText::clear() {
  for (auto& row : rows) row.fill(' ');
}

bool NoteText::empty() const {
  for (const auto& row : rows)
    for (char c : row)
      if (c != ' ') return false;
  return true;
}

std::string NoteText::row(int index) const {
  const auto& cells = rows[index];
  std::string text(cells.begin(), cells.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool parse_note_text(std::string_view bytes, NoteText& text) {
  text.clear();
  int row = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    if (row == kTextRows) return false;
    int column = 0;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') {
      const auto byte = static_cast<unsigned char>(bytes[at++]);
      if (column < kTextColumns) text.rows[row][column++] = byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte);
    }
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
    ++row;
  }
  return true;
}

std::string format_note_text(const NoteText& text) {
  int last = kTextRows - 1;
  while (last >= 0 && text.row(last).empty()) --last;
  std::string out;
  for (int row = 0; row <= last; ++row) out += text.row(row) + "\r\n";
  return out;
}

}  // namespace htx::notes
