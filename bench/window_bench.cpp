// The window on a virtual X display (Xvfb, started here): how long a key
// takes to become a presented frame at 2x, and how much of a core
// background music takes while the reader idles in the window.
// Summary: `window present US us` (median, from the key's arrival to the
// frame handed to the display) and `music cpu PCT %`.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backends/window/window_host.h"
#include "platform/kit/music.h"
#include "platform/pc/machine.h"
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

struct WindowRun {
  htx::pc::Machine machine;
  std::unique_ptr<htx::pc::Host> host;
};

std::unique_ptr<WindowRun> open_window(std::string& error) {
  auto run = std::make_unique<WindowRun>();
  htx::WindowSettings settings;
  settings.scale = 2;
  run->host = htx::make_window_host(run->machine, settings, error);
  if (!run->host) return nullptr;
  // As on a card of the reader: the cursor is switched off.
  htx::pc::bios_set_cursor_shape(run->machine, htx::pc::kCursorOff, 0);
  return run;
}

// A key arrives; the program answers by moving a selection bar (a row of
// cells in other colours), and the frame goes to the display.
double key_to_frame_us(WindowRun& run, int turn) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_TAB;
  key.key.keysym.sym = SDLK_TAB;
  SDL_PushEvent(&key);
  const auto start = Clock::now();
  htx::pc::Machine& m = run.machine;
  while (htx::pc::bios_key_poll(m) == 0) {
  }
  const int row = turn % 25;
  for (int col = 0; col < 80; ++col) {
    m.video_ram[size_t(row * 80 + col) * 2] = uint8_t('A' + (turn + col) % 26);
    m.video_ram[size_t(row * 80 + col) * 2 + 1] = uint8_t(0x1F + (turn & 0x30));
  }
  htx::pc::present(m);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Background music without end while nothing else happens: the reader's
// idle poll, as its reading loop makes it.
double music_cpu_percent(WindowRun& run, double seconds) {
  htx::pc::Machine& m = run.machine;
  m.music.start(htx::kit::parse_music("T200 L16 O4 CDEFGAB O+ CDEFGAB O- BAGFEDC P8"),
                htx::pc::BackgroundMusic::kEndless, m.ticks);
  const double cpu_before = cpu_seconds();
  const auto start = Clock::now();
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds)
    htx::pc::bios_key_poll(m);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  m.music.off();
  return 100.0 * (cpu_seconds() - cpu_before) / wall;
}

std::unique_ptr<htx::test::Xvfb> display;
std::unique_ptr<WindowRun> window;

void BM_KeyToPresentedFrame(benchmark::State& state) {
  int turn = 0;
  for (auto _ : state) {
    const double us = key_to_frame_us(*window, turn++);
    state.SetIterationTime(us / 1e6);
  }
}
BENCHMARK(BM_KeyToPresentedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  display = std::make_unique<htx::test::Xvfb>();
  if (!display->ok()) {
    std::fprintf(stderr, "window_bench: %s\n", display->error().c_str());
    return 1;
  }
  setenv("DISPLAY", display->display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  window = open_window(error);
  if (!window) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::vector<double> samples;
  for (int turn = 0; turn < 200; ++turn) samples.push_back(key_to_frame_us(*window, turn));
  const double cpu = music_cpu_percent(*window, 5.0);
  std::printf("window present %.0f us\n", median(samples));
  std::printf("music cpu %.2f %%\n", cpu);
  window.reset();
  display.reset();
  return 0;
}
