#include "tools/export/export_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/document/appended_document.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/loop/program_services.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/file_names.h"
#include "platform/pc/cp437.h"
#include "reader/reader_catalogue.h"
#include "tools/builder/document_inspector.h"
#include "tools/export/card_pass.h"
#include "tools/export/output_files.h"
#include "tools/export/progress.h"

namespace htx::exporting {

namespace {

std::string absolute_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_part(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The run the reader would have: its catalogue, its colours, its screen.
void prepare_run(Context& ctx) {
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  install_program_services(ctx, std::move(services));
  detect_display(ctx);
  colours_init(ctx, false);
  if (!ctx.buffers.allocated() && !ctx.buffers.allocate()) ctx.last_error = 1;
  if (ctx.last_error == 0) create_document_state(ctx, kReaderMode);
  blink_off(ctx);
}

size_t file_size(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? size_t(st.st_size) : 0;
}

}  // namespace

ExportSummary export_document(const std::string& document, const std::string& out_dir, const ExportOptions& options) {
  ExportSummary summary;
  const std::string path = absolute_path(document);
  pc::Machine machine;
  // No one is there to answer: whatever would wait for a key ends at once.
  machine.input_ended = true;
  // Pictures and the word index are looked for beside the document, as
  // they are when the reader is started where the document is.
  dos::Dos dos(options.drives, directory_of(path));
  Context ctx(machine, dos);
  prepare_run(ctx);
  const std::string dos_name = dos.to_dos_path(path);
  remember_typed_name(ctx, dos_name, document);
  auto fail = [&](const std::string& what) {
    std::fprintf(options.messages, "htxexport: %s\n", what.c_str());
    summary.status = 1;
    return summary;
  };
  if (ctx.last_error) return fail(build::error_message(ctx.last_error, document));
  ctx.current_file_name = dos_name;
  const uint32_t base = find_appended_document(ctx).value_or(0);
  ctx.last_error = 0;
  if (!open_document(ctx, dos_name, base)) {
    if (ctx.last_error <= 0) ctx.last_error = 8;
    const std::string file = shown_file_name(ctx, ctx.current_file_name);
    std::string text = build::error_message(ctx.last_error, file);
    if (text.find(file) == std::string::npos) text += " (" + file + ")";
    close_document(ctx);
    return fail(text);
  }
  OutputDir out;
  std::string error;
  if (!out.open(out_dir, error)) {
    close_document(ctx);
    return fail(error);
  }
  CardPass pass(ctx, out, options);
  pass.run(file_part(path));
  close_document(ctx);
  summary = pass.summary();
  summary.document_bytes = file_size(path);
  summary.output_bytes = out.bytes_written();
  return summary;
}

}  // namespace htx::exporting
