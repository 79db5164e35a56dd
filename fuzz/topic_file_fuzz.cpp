// A project's compiled topic file of any bytes: every card looked up through
// its entry, an ordinary card's header read and its text sections decoded,
// and each entry asked whether it is an Event card. Nothing may crash or
// read outside a buffer; failures end with a code.
#include <cstdint>
#include <cstdlib>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "engine/project/topic_files.h"
#include "fuzz/support/file_fuzz_run.h"

namespace {

void read_text(htx::Context& ctx) {
  htx::DocumentState& doc = *ctx.document;
  if (!htx::read_card_header(ctx) || doc.card_type == htx::kPictureCard) return;
  htx::open_at_line(ctx, doc.line_count - 1, 0);
  for (int s = 0; s < doc.section_count; ++s)
    if (htx::load_section(ctx, s)) htx::decode_section(ctx, 0, s, s % 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::fuzz::FileFuzzRun run("DEMO/DIR1/CMP1.HTX");
  static htx::Project project = run.project_in("DEMO");
  run.write(data, size);
  htx::Context& ctx = run.ctx;
  if (!htx::create_document_state(ctx, htx::kSimulatorMode)) std::abort();
  for (int card = 0; card < 256; card += 1 + card / 32) {
    ctx.last_error = 0;
    bool single = false;
    const uint32_t body = htx::locate_sim_card(ctx, project, 1, card, single);
    if (body == 0 && ctx.last_error == 0) __builtin_trap();  // a failure always says why
    if (body != 0 && ctx.document->card_record_length > htx::kCardRecordMaxBytes) __builtin_trap();
    if (body != 0 && !single) read_text(ctx);
    const int event = htx::card_is_event(ctx, project, 1, card + 1);
    if (event < -1 || event > 1) __builtin_trap();
  }
  htx::close_topic_file(ctx, project);
  if (ctx.dos.open_handle_count() != 0) __builtin_trap();  // every file is closed again
  htx::destroy_document_state(ctx);
  return 0;
}
