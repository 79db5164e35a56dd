#include "support/reading_run.h"

#include "engine/document/author_colours.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/loop/reading_loop.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/input.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {

ReadingResult read_document(std::string_view source, std::string_view script,
                            const std::function<void(Context&)>& inspect,
                            const std::function<void(Context&)>& prepare) {
  ReadingResult result;
  TempDir temp;
  build::DocumentPlan plan;
  build::BuiltDocument built;
  if (!build::parse_document_source(source, temp.path(), plan, result.error) ||
      !build::build_document(plan, built, result.error) ||
      !build::write_document_files(plan, built, temp.path(), temp.path(), result.error))
    return result;

  RunSettings settings;
  settings.working_dir = temp.path();
  HeadlessRun run(script, settings);
  Context& ctx = run.ctx;
  ctx.buffers.allocate();
  detect_display(ctx);
  colours_init(ctx, false);
  kbd_init(ctx);
  ctx.input.mouse_state = -1;
  if (!create_document_state(ctx, kReaderMode) ||
      !open_document(ctx, build::main_file_name(plan), built.base_offset)) {
    result.error = "the document does not open: error " + std::to_string(ctx.last_error);
    return result;
  }
  apply_author_colours(ctx, *ctx.document);
  DocumentState& doc = *ctx.document;
  const CardRef first = starts_at_alt_start(doc) ? doc.alt_start_ref : doc.start_ref;
  if (!locate_card(ctx, first.topic, first.card)) {
    result.error = "the first card is not there";
    return result;
  }
  doc.current_topic = first.topic;
  doc.current_card = first.card;
  result.built = true;
  if (prepare) prepare(ctx);
  result.status = run.run([](Context& c) { run_reading_loop(c); });
  result.dump = run.dump();
  if (inspect) inspect(ctx);
  close_document(ctx);
  destroy_document_state(ctx);
  return result;
}

}  // namespace htx::test
