#include "simulator/simulator_services.h"

#include "engine/actions/action_blocks.h"
#include "engine/content/fields.h"
#include "engine/context.h"
#include "engine/project/field_file.h"
#include "engine/project/status_file.h"
#include "engine/ui/catalogue.h"
#include "simulator/author_keys.h"
#include "simulator/project_cards.h"
#include "simulator/session.h"

namespace htx {

ProgramServices simulator_services(std::shared_ptr<SimulatorSession> session) {
  ProgramServices services;
  services.catalogue = &simulator_catalogue();
  services.locate_card = [session](Context& ctx, int topic, int card) {
    return locate_project_card(ctx, *session, topic, card);
  };
  services.find_action_list = [session](Context& ctx, const CardRef& key, ActionList& out) {
    return find_project_action_list(ctx, *session, key, out);
  };
  services.find_field = [session](Context& ctx, int number, int width, FieldDescription& out) {
    return find_cached_field(ctx, session->fields, session->project, number, width, out);
  };
  services.own_key = [session](Context& ctx, uint16_t key) { return simulator_key(ctx, *session, key); };
  services.key_table_head = simulator_key_table_head;
  services.own_command = [](Context& ctx, Command command) { return simulator_command(ctx, command); };
  services.reading_ended = [session](Context& ctx, Command ended_by) {
    // Only Alt-F4 hands the card back; Alt-X leaves the status as it was.
    if (ended_by == Command::kSaveAndLeave) (void)save_status(ctx, session->project);
    session->fields.nodes.clear();
    close_field_file(ctx, session->project);
  };
  return services;
}

}  // namespace htx
