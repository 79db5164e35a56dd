// What the terminal backend costs: bytes sent for a whole 80 x 25 screen and
// for one changed row, in each colour depth; and the processor time a
// program waiting for a key uses on a real (pseudo) terminal. After the
// table, the real reader and `less` on the same prose, each on a pseudo-
// terminal of 80 x 25 (xterm-256color): the bytes of a one-line scroll and
// of a page, and the time to the first screen.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/backends/terminal/screen_renderer.h"
#include "platform/backends/terminal/terminal_host.h"
#include "platform/pc/machine.h"
#include "terminal_against_less.h"

namespace {

using namespace htx;

// A busy screen: every cell a letter, the colour changing every few cells,
// as a card with links and hilites would be.
void fill_screen(pc::Machine& m) {
  for (int i = 0; i < pc::kTextRows * pc::kTextCols; ++i) {
    m.video_ram[i * 2] = static_cast<uint8_t>('A' + i % 26);
    m.video_ram[i * 2 + 1] = static_cast<uint8_t>(0x10 + (i / 7) % 0x70);
  }
}

term::Frame frame_of(const pc::Machine& m) {
  term::Frame f;
  f.cells = m.video_ram.data();
  f.blink = m.blink;
  f.cursor_visible = true;
  f.cursor_row = 24;
  return f;
}

const term::ColourDepth kDepths[] = {term::ColourDepth::truecolor, term::ColourDepth::indexed256,
                                     term::ColourDepth::ansi16, term::ColourDepth::ansi8};

void BM_TerminalFullRedraw(benchmark::State& state) {
  pc::Machine m;
  fill_screen(m);
  term::ScreenRenderer renderer(kDepths[state.range(0)]);
  std::string out;
  size_t bytes = 0;
  for (auto _ : state) {
    renderer.invalidate();
    out.clear();
    renderer.render(frame_of(m), out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TerminalFullRedraw)->DenseRange(0, 3)->ArgName("depth");

void BM_TerminalOneRowChanged(benchmark::State& state) {
  pc::Machine m;
  fill_screen(m);
  term::ScreenRenderer renderer(kDepths[state.range(0)]);
  std::string out;
  renderer.render(frame_of(m), out);
  size_t bytes = 0;
  uint8_t letter = 'a';
  for (auto _ : state) {
    // One row of new text in one colour: a status line being rewritten.
    for (int col = 0; col < pc::kTextCols; ++col) {
      m.video_ram[(12 * pc::kTextCols + col) * 2] = letter;
      m.video_ram[(12 * pc::kTextCols + col) * 2 + 1] = 0x1F;
    }
    letter = letter == 'z' ? 'a' : letter + 1;
    out.clear();
    renderer.render(frame_of(m), out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TerminalOneRowChanged)->DenseRange(0, 3)->ArgName("depth");

double cpu_seconds(const rusage& u) {
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A child on a pseudo terminal polls the keyboard through the terminal host
// for two seconds with no key coming; its processor time over those seconds
// is the figure (it must stay far below 2% of one core).
void BM_TerminalIdleKeyPollCpu(benchmark::State& state) {
  constexpr double kSeconds = 2.0;
  double cpu_percent = 0;
  for (auto _ : state) {
    int report[2];
    if (::pipe(report) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) {
      state.SkipWithError("no pseudo terminal");
      return;
    }
    if (pid == 0) {
      pc::Machine machine;
      std::string error;
      auto host = make_terminal_host(machine, error);
      if (!host) _exit(2);
      pc::present(machine);
      // Only the waiting counts, not the start-up.
      rusage before{}, after{};
      getrusage(RUSAGE_SELF, &before);
      const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
      while (std::chrono::steady_clock::now() < end) pc::bios_key_poll(machine);
      getrusage(RUSAGE_SELF, &after);
      host->finish(machine, 0);
      const double used = cpu_seconds(after) - cpu_seconds(before);
      if (::write(report[1], &used, sizeof used) != sizeof used) _exit(3);
      _exit(0);
    }
    // Read what the child draws so that it never waits on a full terminal.
    ::close(report[1]);
    int status = 0;
    for (;;) {
      pollfd fd{master, POLLIN, 0};
      if (::poll(&fd, 1, 100) > 0) {
        char buffer[4096];
        if (::read(master, buffer, sizeof buffer) <= 0) {
          // The child has gone and the terminal with it.
        }
      }
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
    }
    ::close(master);
    double cpu = 0;
    const bool reported = ::read(report[0], &cpu, sizeof cpu) == sizeof cpu;
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported) {
      state.SkipWithError("the idle child did not run");
      return;
    }
    cpu_percent = 100.0 * cpu / kSeconds;
  }
  state.counters["cpu_percent_of_one_core"] = cpu_percent;
}
BENCHMARK(BM_TerminalIdleKeyPollCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  htx::bench::print_reader_against_less();
  return 0;
}
