#include "reader/notes/notes_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace htx::notes {

namespace {

// A directory file as long as the most notes the list can hold is still
// read: the list writes what it holds, and a directory file it wrote and
// could not read back would lose every note.
constexpr size_t kMaxDirectoryBytes = 1u << 20;
// Where a file's new bytes go before they take its name.
constexpr const char* kTemporaryName = "NOTES.$$$";

}  // namespace

NotesStore::NotesStore(dos::Dos& dos, NotesPlace place) : dos_(dos), place_(std::move(place)) {}

std::string NotesStore::in_directory(std::string_view name) const {
  if (place_.dos_dir.empty()) return std::string(name);
  const char last = place_.dos_dir.back();
  return place_.dos_dir + (last == '\\' || last == ':' ? "" : "\\") + std::string(name);
}

std::string NotesStore::file_path(int file_no) const {
  return in_directory(file_no == 0 ? place_.directory_file : note_file_name(file_no));
}

void NotesStore::fail(NotesFailure::What what, std::string path) {
  failure_.what = what;
  failure_.file = std::move(path);
}

bool NotesStore::read_file(const std::string& path, size_t limit, std::string& bytes) {
  const int handle = dos_.open(path, dos::OpenMode::read);
  if (handle < 0) {
    fail(NotesFailure::What::read, path);
    return false;
  }
  const int32_t length = dos_.length(handle);
  bool ok = length >= 0 && static_cast<size_t>(length) <= limit;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const auto chunk = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 0x8000));
      const int32_t got = dos_.read(handle, bytes.data() + done, chunk);
      ok = got == chunk;
      done += chunk;
    }
  }
  dos_.close(handle);
  if (!ok) fail(NotesFailure::What::read, path);
  return ok;
}

bool NotesStore::reachable() const {
  // A directory no mapped drive holds has no DOS path of its own: a path
  // without a drive would land on the current drive, somewhere else.
  return place_.dos_dir.size() >= 2 && place_.dos_dir[1] == ':';
}

bool NotesStore::make_directory() {
  if (!reachable()) return false;
  std::error_code error;
  std::filesystem::create_directories(place_.linux_dir, error);
  return !error;
}

bool NotesStore::write_file(const std::string& path, const std::string& bytes) {
  const std::string temporary = in_directory(kTemporaryName);
  bool ok = make_directory();
  const int handle = ok ? dos_.open(temporary, dos::OpenMode::create) : -1;
  ok = handle >= 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const auto chunk = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 0x8000));
    ok = dos_.write(handle, bytes.data() + done, chunk) == chunk;
    done += chunk;
  }
  if (handle >= 0) dos_.close(handle);
  ok = ok && dos_.rename(temporary, path) == 0;
  if (!ok) {
    if (handle >= 0) dos_.remove(temporary);
    fail(NotesFailure::What::write, path);
  }
  return ok;
}

bool NotesStore::remove_file(const std::string& path) {
  if (!dos_.exists(path) || dos_.remove(path) == 0) return true;
  fail(NotesFailure::What::remove, path);
  return false;
}

LoadResult NotesStore::load_directory(const CardPlace& place) {
  notes_.clear();
  current_.reset();
  text_.clear();
  modified_ = list_changed_ = false;
  const std::string path = file_path(0);
  if (!reachable() || !dos_.exists(path)) return LoadResult::none;
  std::string bytes;
  if (!read_file(path, kMaxDirectoryBytes, bytes)) return LoadResult::failed;
  notes_ = parse_directory(bytes, [this](int file_no) { return dos_.exists(file_path(file_no)); });
  if (notes_.empty()) return LoadResult::none;
  std::optional<size_t> first_on_card, at_line;
  for (size_t i = 0; i < notes_.size(); ++i) {
    if (notes_[i].topic_no != place.topic_no || notes_[i].card_no != place.card_no) continue;
    if (!first_on_card) first_on_card = i;
    if (notes_[i].line_no == place.line_no) at_line = i;
  }
  const auto chosen = at_line ? at_line : first_on_card;
  if (chosen && !load_note(*chosen)) return LoadResult::failed;
  return LoadResult::loaded;
}

bool NotesStore::load_note(size_t index) {
  current_ = index;
  text_.clear();
  modified_ = false;
  text_cut_ = false;
  std::string bytes;
  if (!read_file(file_path(notes_[index].file_no), kMaxFileBytes, bytes)) return false;
  text_cut_ = !parse_note_text(bytes, text_);
  return true;
}

void NotesStore::leave_note() {
  current_.reset();
  text_.clear();
  modified_ = false;
}

void NotesStore::remove_from_list(size_t index) {
  notes_.erase(notes_.begin() + static_cast<std::ptrdiff_t>(index));
  if (current_ && *current_ == index) current_.reset();
  else if (current_ && *current_ > index) --*current_;
  list_changed_ = true;
}

bool NotesStore::save_note() {
  if (!current_ || !modified_) return true;
  const std::string path = file_path(notes_[*current_].file_no);
  const std::string bytes = format_note_text(text_);
  if (bytes.empty()) {
    if (!remove_file(path)) return false;
    remove_from_list(*current_);
  } else if (!write_file(path, bytes)) {
    return false;
  }
  modified_ = false;
  return true;
}

bool NotesStore::save_directory() {
  if (!list_changed_) return true;
  const std::string path = file_path(0);
  const bool ok = notes_.empty() ? remove_file(path) : write_file(path, format_directory(notes_));
  if (ok) list_changed_ = false;
  return ok;
}

std::optional<size_t> NotesStore::new_note(const CardPlace& place, std::string_view topic) {
  int file_no = 1;
  for (const Note& note : notes_) file_no = std::max(file_no, note.file_no + 1);
  while (file_no <= kMaxFileNo && dos_.exists(file_path(file_no))) ++file_no;
  if (file_no > kMaxFileNo) {
    fail(NotesFailure::What::no_free_number, file_path(0));
    return std::nullopt;
  }
  if (!save_note()) return std::nullopt;
  Note note;
  note.topic_no = place.topic_no;
  note.card_no = place.card_no;
  note.line_no = place.line_no;
  note.file_no = static_cast<uint16_t>(file_no);
  note.topic = clean_topic(topic);
  notes_.push_back(std::move(note));
  text_.clear();
  modified_ = false;
  current_ = notes_.size() - 1;
  list_changed_ = true;
  return current_;
}

bool NotesStore::delete_note(size_t index) {
  if (index >= notes_.size()) return false;
  if (!remove_file(file_path(notes_[index].file_no))) return false;
  if (current_ && *current_ == index) {
    text_.clear();
    modified_ = false;
  }
  remove_from_list(index);
  return true;
}

void NotesStore::retitle(size_t index, std::string_view topic) {
  if (index >= notes_.size()) return;
  notes_[index].topic = clean_topic(topic);
  list_changed_ = true;
}

bool NotesStore::close() {
  const bool note_saved = save_note();
  const bool directory_saved = save_directory();
  if (!note_saved || !directory_saved) return false;
  notes_.clear();
  notes_.shrink_to_fit();
  current_.reset();
  text_.clear();
  return true;
}

}  // namespace htx::notes
