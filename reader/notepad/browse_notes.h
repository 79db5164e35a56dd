// Browse notes: every note of the document in a dialog, one row each, where
// the user edits a topic, deletes a note, opens one in the editor or jumps
// to the card a note is attached to.
#pragma once

#include <cstddef>

#include "reader/notes/notes_store.h"

namespace htx {

struct Context;

struct BrowseOutcome {
  enum class Kind {
    back_to_menu,  // Esc: the notepad menu opens again
    opened,        // F10: the chosen note is in the editor
    jump,          // F5: the chosen note is in the editor; go to its card
    run_ended,
  };
  Kind kind = Kind::back_to_menu;
  notes::Note note;  // for a jump: where to go
};

// `first_shown`: the note on the list's first row, kept from one use to
// the next.
BrowseOutcome browse_notes(Context& ctx, notes::NotesStore& store, size_t& first_shown);

}  // namespace htx
