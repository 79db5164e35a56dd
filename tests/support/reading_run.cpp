#include "support/reading_run.h"

#include "engine/ui/input.h"
#include "reader/reader_services.h"
#include "reader/startup.h"
#include "support/headless_run.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"

namespace htx::test {

ReadingResult read_document(std::string_view source, std::string_view script,
                            const std::function<void(Context&)>& inspect,
                            const std::function<void(Context&)>& prepare) {
  ReadingResult result;
  TempDir temp;
  build::DocumentPlan plan;
  if (!build_source(source, temp.path(), result.error, temp.path(), &plan)) return result;

  RunSettings settings;
  settings.working_dir = temp.path();
  settings.dump_file = temp.file("screen.dump");
  HeadlessRun run(script, settings);
  // The reader started in the document's directory, as a user starts it:
  // a self-contained program is the reader itself.
  const std::string document = build::main_file_name(plan);
  StartupInput input;
  input.program_path = run.dos.to_dos_path(temp.file(plan.program ? document : "READER.EXE"));
  if (!plan.program) input.args = {document};

  RunObserver observer;
  observer.before_loop = [&](Context& ctx) {
    result.built = true;
    if (prepare) prepare(ctx);
  };
  if (inspect) observer.after_loop = inspect;
  // What the reader's main does before its start-up.
  install_program_services(run.ctx, reader_services());
  (void)run_reader(run.ctx, input, observer);
  result.input_ended = run_ended(run.ctx);
  if (!result.built)
    result.error = "the reader did not reach the first card: error " + std::to_string(run.ctx.last_error);
  result.status = run.end();
  result.dump = temp.read("screen.dump");
  return result;
}

int beeps_of(const std::string& dump) {
  const size_t at = dump.find("\nbeeps ");
  return at == std::string::npos ? -1 : std::stoi(dump.substr(at + 7));
}

}  // namespace htx::test
