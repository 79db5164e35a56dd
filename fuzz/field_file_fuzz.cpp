// A project's field file of any bytes: the index read on first use and the
// fields it names found with the width their record gives, and with a wrong
// one. A definition found must hold its option list.
#include <cstdint>

#include "engine/context.h"
#include "engine/project/field_file.h"
#include "fuzz/support/file_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::fuzz::FileFuzzRun run("DEMO/FIELDS.HTX");
  static htx::Project project = run.project_in("DEMO");
  run.write(data, size);
  htx::Context& ctx = run.ctx;
  for (int number = 0; number < 64; ++number) {
    ctx.last_error = 0;
    if (htx::find_field_record(ctx, project, number, 0)) {
      const auto view = htx::view_field_record(ctx, project);
      if (view.max_length != 0 || project.fields.record_bytes > ctx.buffers.work_buffer.size()) __builtin_trap();
      if (view.options_length && htx::kFieldRecordOptionsAt + view.options_length > project.fields.record_bytes)
        __builtin_trap();
    } else if (ctx.last_error == 7) {
      const uint8_t width = ctx.buffers.work_buffer[7];
      if (!htx::find_field_record(ctx, project, number, width)) __builtin_trap();  // found with its own width
    } else if (ctx.last_error == 0) {
      __builtin_trap();
    }
  }
  htx::close_field_file(ctx, project);
  if (ctx.dos.open_handle_count() != 0) __builtin_trap();
  return 0;
}
