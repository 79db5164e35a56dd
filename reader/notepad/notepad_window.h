// The notepad's window over the top of the reading screen (title row,
// framed text area of 9 lines with a scroll bar, shadow), and the editing
// loop that runs in it until the user asks for the menu, help, minimise
// or close.
#pragma once

#include <cstdint>

#include "reader/notepad/note_editor.h"
#include "reader/notes/notes_store.h"

namespace htx {

struct Context;

namespace notepad_layout {
constexpr int kTitleRow = 0;
constexpr int kFrameTop = 1;
constexpr int kFrameBottom = 11;
constexpr int kShadowRow = 12;
constexpr int kTextTop = 2;
constexpr int kTextLeft = 2;
constexpr int kScrollBarColumn = 79;
}  // namespace notepad_layout

// What the editing loop hands back (the notepad's command codes).
constexpr int kNotepadMenu = 41;
constexpr int kNotepadHelpCode = 11;
constexpr int kNotepadMinimise = 51;
constexpr int kNotepadClose = 40;

// Draws the whole window: title row, frame, scroll bar, shadow, text.
void draw_notepad_window(Context& ctx, const notes::NoteEditor& editor, const notes::NoteText& text);
// Only the text area, after the view moved or the text changed.
void draw_notepad_text(Context& ctx, const notes::NoteEditor& editor, const notes::NoteText& text);

// Edits the store's current text until one of the codes above (or
// kRunEnded) comes; every change marks the note modified.
int notepad_edit(Context& ctx, notes::NoteEditor& editor, notes::NotesStore& store);

}  // namespace htx
