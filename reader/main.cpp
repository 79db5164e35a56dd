// The reader program. Host options and the backend are chosen here; the
// reader's own start-up takes the rest of the command line.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/input.h"
#include "platform/backends/host_options.h"
#include "platform/backends/make_host.h"
#include "reader/usage.h"

namespace {

std::string working_directory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

// Until the start-up sequence is in, the run shows who it is and waits for a
// key, so that every backend can be tried end to end.
[[noreturn]] void first_screen(htx::Context& ctx) {
  htx::detect_display(ctx);
  htx::kbd_init(ctx);
  htx::hide_cursor(ctx);
  htx::draw_box(ctx, 10, 24, 14, 55, 2, 0x1F00);
  htx::put_text(ctx, 12, 28, 0x1F00, "Varkon hypertext reader");
  htx::pc::present(ctx.machine);
  htx::key_wait(ctx);
  htx::end_run(ctx);
}

[[noreturn]] void shutdown(htx::Context& ctx) {
  auto& m = ctx.machine;
  if (m.host) m.host->before_final_clear(m);
  htx::pc::bios_set_mode(m, m.video_mode);
  htx::pc::present(m);
  const int status = ctx.last_error < 0 ? 1 : ctx.last_error;
  if (m.host) m.host->finish(m, status);
  std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  htx::HostOptions options;
  std::string error;
  if (!htx::parse_host_options(args, std::getenv("HTX_DRIVES"), options, error)) {
    std::fprintf(stderr, "reader: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(htx::reader_usage().c_str(), stdout);
    std::fputs(htx::host_options_usage(), stdout);
    return 0;
  }
  htx::pc::Machine machine(options.display);
  auto host = htx::make_host(options, machine, error);
  if (!host) {
    std::fprintf(stderr, "reader: %s\n", error.c_str());
    return 2;
  }
  htx::dos::Dos dos(options.drives, working_directory());
  htx::Context ctx(machine, dos);
  ctx.shutdown = shutdown;
  first_screen(ctx);
}
