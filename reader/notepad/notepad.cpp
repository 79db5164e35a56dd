#include "reader/notepad/notepad.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/card_text.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/dialog.h"
#include "engine/ui/help_screens.h"
#include "reader/notepad/browse_notes.h"
#include "reader/notepad/new_note_box.h"
#include "reader/notepad/note_editor.h"
#include "reader/notepad/note_messages.h"
#include "reader/notepad/notepad_window.h"
#include "reader/notes/notes_place.h"
#include "reader/notes/notes_store.h"
#include "reader/reader_menus.h"

namespace htx {

namespace {

using notepad_layout::kShadowRow;

constexpr int kEdit = 0;  // not a command: go on editing
constexpr int kNewNote = command_code(Command::kNewNote);
constexpr int kBrowse = command_code(Command::kBrowseNotes);

// The card's top visible line as the reader shows it: what a new note's
// topic starts from.
std::string top_line_text(Context& ctx) {
  const DocumentState& doc = *ctx.document;
  if (doc.line_count <= 0) return doc.document_title;
  std::string line;
  const int right = text_right_column(doc);
  for (int col = doc.text_left; col <= right; ++col) {
    const uint8_t ch = ctx.machine.video_ram[size_t(doc.rows_above * 80 + col) * 2];
    line += ch == 0 || ch == 0xFF ? ' ' : char(ch);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

class Notepad {
 public:
  Notepad() { make_reader_menus(menus_); }

  NotepadOutcome command(Context& ctx);
  void run_ending(Context& ctx);

 private:
  int after_new(Context& ctx);
  int after_browse(Context& ctx, NotepadOutcome& outcome, bool& leave);
  int after_menu(Context& ctx, int choice);
  bool open_store(Context& ctx, const notes::CardPlace& place);
  void redraw(Context& ctx) { draw_notepad_window(ctx, *editor_, store_->text()); }
  void restore_screen(Context& ctx) {
    restore_rect(ctx, screen_.data(), 0, 0, kShadowRow, 79);
    hide_cursor(ctx);
  }
  void close(Context& ctx);
  // Where the user will go on editing: the text when there is a note, the
  // menu when there is none to edit.
  int edit_or_menu() const { return store_->current() ? kEdit : kNotepadMenu; }

  ReaderMenus menus_;
  std::unique_ptr<notes::NotesStore> store_;  // while the notepad is open
  std::unique_ptr<notes::NoteEditor> editor_;
  std::vector<uint8_t> screen_;
  notes::CardPlace place_;
  std::string suggested_topic_;
  size_t browse_first_ = 0;
};

bool Notepad::open_store(Context& ctx, const notes::CardPlace& place) {
  const std::string& document = ctx.document->document_name;
  store_ = std::make_unique<notes::NotesStore>(
      ctx.dos, notes::find_notes_place(ctx.dos, document, notes::notes_settings_from_environment()));
  editor_ = std::make_unique<notes::NoteEditor>(store_->text());
  browse_first_ = 0;
  const notes::LoadResult loaded = store_->load_directory(place);
  redraw(ctx);
  if (loaded == notes::LoadResult::failed) {
    (void)show_notes_failure(ctx, *store_);
    store_.reset();
    editor_.reset();
    return false;
  }
  (void)tell_if_cut(ctx, *store_);
  return true;
}

void Notepad::close(Context& ctx) {
  if (!store_->close()) {
    // Nothing is dropped that is not on disk: the notepad stays as if
    // minimised, and the next close or the run's end tries again.
    (void)show_notes_failure(ctx, *store_);
    return;
  }
  store_.reset();
  editor_.reset();
}

int Notepad::after_new(Context& ctx) {
  const std::optional<std::string> topic = ask_note_topic(ctx, notes::default_topic(suggested_topic_));
  if (run_ended(ctx)) return kRunEnded;
  if (!topic) return store_->notes().empty() ? kNotepadClose : edit_or_menu();
  if (!store_->new_note(place_, *topic)) {
    if (show_notes_failure(ctx, *store_) == Outcome::run_ended) return kRunEnded;
    return edit_or_menu();
  }
  // A note nothing is written in keeps no file and no line in the
  // directory: saved as it stands, it is dropped.
  store_->mark_modified();
  editor_->reset();
  redraw(ctx);
  return kEdit;
}

int Notepad::after_browse(Context& ctx, NotepadOutcome& outcome, bool& leave) {
  const BrowseOutcome browsed = browse_notes(ctx, *store_, browse_first_);
  switch (browsed.kind) {
    case BrowseOutcome::Kind::run_ended: return kRunEnded;
    case BrowseOutcome::Kind::back_to_menu:
      // A note deleted there may have been the one in the editor.
      redraw(ctx);
      return kNotepadMenu;
    case BrowseOutcome::Kind::opened:
      editor_->reset();
      redraw(ctx);
      return edit_or_menu();
    case BrowseOutcome::Kind::jump: break;
  }
  editor_->reset();
  const notes::Note& note = browsed.note;
  const bool this_card = note.topic_no == place_.topic_no && note.card_no == place_.card_no;
  outcome.kind = this_card ? NotepadOutcome::Kind::kLineHere : NotepadOutcome::Kind::kCardAndLine;
  outcome.topic = note.topic_no;
  outcome.card = note.card_no - 1;
  outcome.line = note.line_no - 1;
  leave = true;
  return kNotepadMinimise;
}

NotepadOutcome Notepad::command(Context& ctx) {
  NotepadOutcome outcome;
  const DocumentState& doc = *ctx.document;
  place_ = {uint16_t(doc.current_topic), uint16_t(doc.current_card + 1), uint16_t(doc.top_line + 1)};
  suggested_topic_ = top_line_text(ctx);
  screen_.resize(size_t(rect_bytes(0, 0, kShadowRow, 79)));
  save_rect(ctx, screen_.data(), 0, 0, kShadowRow, 79);
  if (store_) {
    redraw(ctx);
  } else if (!open_store(ctx, place_)) {
    if (!run_ended(ctx)) restore_screen(ctx);
    return outcome;
  }
  if (run_ended(ctx)) return outcome;
  int next = edit_or_menu();
  for (;;) {
    switch (next) {
      case kRunEnded: return outcome;
      case kEdit: next = notepad_edit(ctx, *editor_, *store_); break;
      case kNotepadMenu: {
        const int choice = menu_run(ctx, menus_.notepad, 0);
        // Left without a choice: on with the note, or away when there is none.
        next = choice == 0 ? (store_->current() ? kEdit : kNotepadClose) : choice;
        break;
      }
      case kNewNote: next = after_new(ctx); break;
      case kBrowse: {
        bool leave = false;
        next = after_browse(ctx, outcome, leave);
        if (leave) {
          restore_screen(ctx);
          return outcome;
        }
        break;
      }
      case kNotepadHelpCode:
        if (document_takes_f1(ctx)) {
          ctx.dialog.document_f1_request = true;
          next = kNotepadMinimise;
          break;
        }
        if (help_show(ctx, kEditingHelp) == Outcome::run_ended) return outcome;
        next = kEdit;
        break;
      case kNotepadMinimise:
        restore_screen(ctx);
        return outcome;
      case kNotepadClose:
      default:
        restore_screen(ctx);
        close(ctx);
        return outcome;
    }
  }
}

void Notepad::run_ending(Context& ctx) {
  if (!store_ || store_->close()) return;
  // Too late for a box: the failure is the run's last word (and its status).
  if (ctx.last_error == 0) {
    ctx.current_file_name = store_->failure().file;
    ctx.last_error = 9;
  }
}

}  // namespace

NotepadService reader_notepad() {
  auto notepad = std::make_shared<Notepad>();
  NotepadService service;
  service.notepad = [notepad](Context& ctx) { return notepad->command(ctx); };
  service.run_ending = [notepad](Context& ctx) { notepad->run_ending(ctx); };
  return service;
}

}  // namespace htx
