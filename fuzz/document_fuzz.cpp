// Whole document files of any bytes: open, then locate every card the
// directory lists, read its header and decode its sections. Nothing may
// crash or read outside a buffer; failures end with a code.
#include <cstdint>
#include <cstdlib>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "fuzz/support/file_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::fuzz::FileFuzzRun run("DOC.HTX");
  run.write(data, size);
  htx::Context& ctx = run.ctx;
  ctx.last_error = 0;
  if (!htx::create_document_state(ctx, htx::kReaderMode)) std::abort();
  if (htx::open_document(ctx, run.dos_path())) {
    htx::DocumentState& doc = *ctx.document;
    const htx::DirectoryInfo& dir = *doc.directory;
    // Every topic of the directory, and the cards a block bitmap can name.
    for (size_t j = 0; j < dir.topic_count && j < 64; ++j)
      for (int card = 0; card < 256; card += 1 + card / 16) {
        if (!htx::locate_card(ctx, dir.topic_numbers[j], card) || !htx::read_card_header(ctx)) continue;
        if (doc.card_type == htx::kPictureCard) continue;
        htx::open_at_line(ctx, doc.line_count - 1, 0);
        for (int s = 0; s < doc.section_count; ++s)
          if (htx::load_section(ctx, s)) htx::decode_section(ctx, 0, s, s % 2);
      }
  }
  htx::close_document(ctx);
  htx::destroy_document_state(ctx);
  return 0;
}
