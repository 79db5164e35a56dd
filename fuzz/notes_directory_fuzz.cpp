// Directory-file bytes of any kind: nothing may crash, and every note that
// comes back must be one the notepad can hold and write back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reader/notes/note_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Odd file numbers "exist": both the kept and the dropped paths run.
  auto notes = htx::notes::parse_directory(bytes, [](int file_no) { return file_no % 2 == 1; });
  for (const auto& note : notes) {
    if (note.topic.size() > htx::notes::kMaxTopic || note.topic.find_first_of("{}") != std::string::npos ||
        note.card_no < 1 || note.card_no > htx::notes::kMaxCard || note.line_no < 1 ||
        note.file_no < 1 || note.file_no > htx::notes::kMaxFileNo || note.file_no % 2 == 0)
      std::abort();
  }
  // What is written reads back as the same list.
  auto again = htx::notes::parse_directory(htx::notes::format_directory(notes),
                                           [](int file_no) { return file_no % 2 == 1; });
  if (again.size() != notes.size()) std::abort();
  for (size_t i = 0; i < notes.size(); ++i) {
    if (again[i].topic != notes[i].topic || again[i].card_no != notes[i].card_no ||
        again[i].topic_no != notes[i].topic_no || again[i].line_no != notes[i].line_no ||
        again[i].file_no != notes[i].file_no)
      std::abort();
  }
  return 0;
}
