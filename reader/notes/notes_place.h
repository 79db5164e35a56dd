// Where a document's notes live: beside the document when its directory
// can be written; else the per-user directory
// $XDG_DATA_HOME/htx-notes/NAME/ (~/.local/share when XDG_DATA_HOME is not
// set; NAME the document's file name), made when the first note is saved;
// or the directory --notes names, made when missing.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace htx::notes {

struct NotesPlace {
  std::string dos_dir;         // DOS path of the directory, without a trailing "\"
  std::string linux_dir;       // the same directory for Linux, to make it when missing
  std::string directory_file;  // the directory file's name: "MANUAL.DIR"
};

// What the user's environment says about the places.
struct NotesSettings {
  std::string notes_option;   // --notes DIR, empty when not given
  std::string xdg_data_home;  // $XDG_DATA_HOME, empty when not set
  std::string home;           // $HOME
};

// The --notes value of this run, set once at start-up (the notepad opens
// long after the command line is gone).
void set_notes_option(std::string_view notes_option);
// The settings from the process's environment and the run's --notes value.
NotesSettings notes_settings_from_environment();

// `document` is the document's DOS path ("C:\DOCS\MANUAL.HTX").
NotesPlace find_notes_place(const dos::Dos& dos, std::string_view document,
                            const NotesSettings& settings);

// "MANUAL.DIR" for "MANUAL.HTX": the name's last three characters made "DIR".
std::string directory_file_name(std::string_view document_file_name);

}  // namespace htx::notes
