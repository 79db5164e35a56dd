// The reader's notepad: the notepad command of the reading loop, from
// opening the window over the reading screen to minimising or closing it,
// with its menu (New, Browse notes, Minimize, Close Notepad), the new
// note's topic box, help, and the jump to a note's card. The notes and the
// note being edited stay in memory while the notepad is minimised; the
// open note is saved when the run ends, however it ends.
#pragma once

#include <functional>

#include "engine/loop/program_services.h"

namespace htx {

struct Context;

struct NotepadService {
  std::function<NotepadOutcome(Context&)> notepad;
  // The run is ending (the user quit, the input ended, a signal, the
  // window closed): the open note and the notes directory are saved.
  std::function<void(Context&)> run_ending;
};

// One notepad for the run, shared by both functions.
NotepadService reader_notepad();

}  // namespace htx
