// A project file of any bytes: read from disk as the simulator reads it,
// then the header built from its settings and read back into a document
// state. A header built must be one the header reader takes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/project/project_file.h"
#include "engine/project/project_header.h"
#include "engine/project/topic_files.h"
#include "fuzz/support/file_fuzz_run.h"

namespace {

// Topic 1's file, for the project's buttons to jump into: 1-1 a text card,
// 1-2 an Event card.
bool write_topic_file(const htx::test::TempDir& temp) {
  const uint32_t records = 40 + 14 * 256;
  std::string topic(records, '\0');
  uint8_t entry[14];
  htx::encode_card_entry({records, records, records + 8, 0}, entry);
  topic.replace(40, 14, reinterpret_cast<const char*>(entry), 14);
  htx::encode_card_entry({records + 8, 0, records + 15, htx::kEventCardFlag}, entry);
  topic.replace(54, 14, reinterpret_cast<const char*>(entry), 14);
  topic += std::string("\xEC\x01\x00\x00\x08\x00\x00\x00", 8);  // a text card's record
  topic += std::string("\x03\x00\x01\x01\x00\x07\x00", 7);      // an empty action list
  temp.write("DEMO/DIR1/CMP1.HTX", topic);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::fuzz::FileFuzzRun run("DEMO.PRJ");
  static const bool topic_written = write_topic_file(run.temp);
  (void)topic_written;
  run.write(data, size);
  htx::Context& ctx = run.ctx;
  ctx.last_error = 0;
  ctx.current_file_name = run.dos_path();
  htx::Project project;
  if (!htx::check_project(ctx)) __builtin_trap();  // file and directory are both there
  if (!htx::read_project_file(ctx, project)) return 0;
  // The extension of the topic file written above, whatever the file says.
  project.settings.extension = "HTX";
  if (!htx::create_document_state(ctx, htx::kSimulatorMode)) std::abort();
  size_t header = 0;
  if (htx::build_document_header(ctx, project, header)) {
    if (header % 16 != 0 || header == 0 || header > 255 * 16) __builtin_trap();
    if (!htx::install_project_header(ctx, project)) __builtin_trap();
  } else if (ctx.last_error == 0) {
    __builtin_trap();
  }
  htx::close_topic_file(ctx, project);
  htx::destroy_document_state(ctx);
  return 0;
}
