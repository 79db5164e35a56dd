#include "reader/reader_services.h"

#include "reader/reader_catalogue.h"
#include "reader/colours/colour_setup.h"
#include "reader/marking/text_marking.h"
#include "reader/notepad/notepad.h"
#include "reader/reader_menus.h"
#include "reader/search/search_service.h"

namespace htx {

ProgramServices reader_services(WordIndexMode word_index) {
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  services.menu = reader_menu_bar(word_index == WordIndexMode::kAuto);
  services.search = reader_search(word_index);
  NotepadService notepad = reader_notepad();
  services.notepad = std::move(notepad.notepad);
  services.run_ending = std::move(notepad.run_ending);
  services.text_marking = mark_text;
  services.colour_setup = colour_setup;
  return services;
}

}  // namespace htx
