#include "reader/reader_services.h"

#include "engine/ui/catalogue.h"
#include "reader/reader_menus.h"

namespace htx {

ProgramServices reader_services() {
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  services.menu = reader_menu_bar();
  return services;
}

}  // namespace htx
