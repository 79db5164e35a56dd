// What the notepad and browse notes tell the user about the note files: a
// save or load that failed, in the file services' words, and a note too
// long to load whole; and opening a note in the editor, which can need both.
#pragma once

#include "engine/ui/input.h"
#include "reader/notes/notes_store.h"

namespace htx {

struct Context;

// The store's last failure as a message box naming the file.
Outcome show_notes_failure(Context& ctx, const notes::NotesStore& store);

// After a load: "Notepad file ... too long to load completely" when the
// text was cut.
Outcome tell_if_cut(Context& ctx, const notes::NotesStore& store);

// Makes the note with `file_no` the one in the editor: the editor's note
// is saved first when it is another one. False (after saying so) when that
// save failed: the editor keeps its note. A note that cannot be read
// leaves the editor without a note. run_ended(ctx) tells whether the
// input ended on one of the messages.
bool open_note(Context& ctx, notes::NotesStore& store, int file_no);

}  // namespace htx
