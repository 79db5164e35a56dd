// The notes of one document while the notepad is open: the list of notes,
// the note being edited and its text, and the files behind them. The
// notepad window and browse notes work only through this class.
//
// Every file is written to a temporary file in the notes directory and
// renamed over the old one, so a full disk or a killed reader leaves the
// last saved version whole. A save that fails keeps the note marked
// modified (and the list marked changed), so nothing is lost in memory and
// the next save tries again; failure() names the file for the message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "reader/notes/note_files.h"
#include "reader/notes/notes_place.h"

namespace htx::notes {

// A place in the document: the card being read and its top line + 1.
struct CardPlace {
  uint16_t topic_no = 0;
  uint16_t card_no = 0;  // counted from 1
  uint16_t line_no = 1;
};

enum class LoadResult { loaded, none, failed };

// The last failure, for the notepad to show with the file services' words.
struct NotesFailure {
  std::string file;  // DOS path of the file it failed on
  enum class What { none, read, write, remove, no_free_number } what = What::none;
};

class NotesStore {
 public:
  NotesStore(dos::Dos& dos, NotesPlace place);
  NotesStore(const NotesStore&) = delete;
  NotesStore& operator=(const NotesStore&) = delete;

  // Reads the directory file, once, when the notepad first opens (what was
  // in memory before is replaced); the current note becomes the last one on
  // `place`'s card at its line, else the first on that card, and its text
  // is loaded. `none`: no directory file or no note in it.
  LoadResult load_directory(const CardPlace& place);
  // Makes note `index` the current one and reads its text. False (the text
  // left blank) when its file is missing, unreadable or too long to load.
  bool load_note(size_t index);
  // True after a load that had more lines than the editor holds: the text
  // was cut at the last row and the user should be told.
  bool text_was_cut() const { return text_cut_; }
  // No note in the editor (one that could not be read): its text is
  // blank and nothing is saved over its file.
  void leave_note();

  // Writes the current note if it is modified. An empty note loses its file
  // and its place in the list, and there is no current note after.
  bool save_note();
  // Rewrites (or, for an empty list, deletes) the directory file when the
  // list changed.
  bool save_directory();
  // A new note on `place` with `topic` (cleaned as clean_topic does), after
  // the current note is saved. Numbered one above the highest in use,
  // skipping numbers whose files exist. Nothing when the save failed or no
  // number up to 9999 is free.
  std::optional<size_t> new_note(const CardPlace& place, std::string_view topic);
  // Deletes note `index` and its file; the current note, when it was that
  // one, is gone too.
  bool delete_note(size_t index);
  void retitle(size_t index, std::string_view topic);
  // The reader is leaving or the notepad closes: the current note and the
  // directory are saved, and the list is released. False when a save failed.
  bool close();

  const std::vector<Note>& notes() const { return notes_; }
  std::optional<size_t> current() const { return current_; }
  // The current note's text; the editor changes it and calls mark_modified.
  NoteText& text() { return text_; }
  void mark_modified() { modified_ = true; }
  bool modified() const { return modified_; }
  bool list_changed() const { return list_changed_; }
  const NotesFailure& failure() const { return failure_; }
  const NotesPlace& place() const { return place_; }
  // The DOS path of a note file (0: the directory file).
  std::string file_path(int file_no) const;

 private:
  std::string in_directory(std::string_view name) const;
  bool read_file(const std::string& path, size_t limit, std::string& bytes);
  bool write_file(const std::string& path, const std::string& bytes);
  bool remove_file(const std::string& path);
  bool reachable() const;
  bool make_directory();
  void fail(NotesFailure::What what, std::string path);
  void remove_from_list(size_t index);

  dos::Dos& dos_;
  NotesPlace place_;
  std::vector<Note> notes_;
  std::optional<size_t> current_;
  NoteText text_;
  bool modified_ = false;
  bool list_changed_ = false;
  bool text_cut_ = false;
  NotesFailure failure_;
};

}  // namespace htx::notes
