#include "reader/notepad/note_messages.h"

#include "engine/context.h"
#include "engine/ui/messages.h"

namespace htx {

namespace {

constexpr int kUnableToOpen = 2;
constexpr int kUnableToRead = 5;
constexpr int kUnableToWrite = 9;
constexpr int kTooLongToLoad = 18;

}  // namespace

Outcome show_notes_failure(Context& ctx, const notes::NotesStore& store) {
  using What = notes::NotesFailure::What;
  const notes::NotesFailure& failure = store.failure();
  int message = kUnableToWrite;
  if (failure.what == What::read) message = kUnableToRead;
  if (failure.what == What::no_free_number) message = kUnableToOpen;
  ctx.current_file_name = failure.file;
  return msg_box(ctx, message, {});
}

Outcome tell_if_cut(Context& ctx, const notes::NotesStore& store) {
  if (!store.text_was_cut() || !store.current()) return Outcome::done;
  ctx.current_file_name = store.file_path(store.notes()[*store.current()].file_no);
  return msg_box(ctx, kTooLongToLoad, {});
}

bool open_note(Context& ctx, notes::NotesStore& store, int file_no) {
  const auto current = store.current();
  if (current && store.notes()[*current].file_no == file_no) return true;
  if (!store.save_note()) {
    (void)show_notes_failure(ctx, store);
    return false;
  }
  // The save may have dropped an emptied note: the list is searched again.
  for (size_t i = 0; i < store.notes().size(); ++i) {
    if (store.notes()[i].file_no != file_no) continue;
    if (!store.load_note(i)) {
      store.leave_note();
      (void)show_notes_failure(ctx, store);
      return true;
    }
    (void)tell_if_cut(ctx, store);
    return true;
  }
  return true;
}

}  // namespace htx
