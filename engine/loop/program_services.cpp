#include "engine/loop/program_services.h"

#include "engine/context.h"
#include "engine/ui/catalogue.h"

namespace htx {

void install_program_services(Context& ctx, ProgramServices services) {
  ctx.messages.catalogue = services.catalogue ? services.catalogue : &empty_catalogue();
  ctx.services = std::move(services);
}

}  // namespace htx
