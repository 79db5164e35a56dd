// Drawing speed of the text-screen primitives: a whole card's worth of
// fields, and a dialog opened over it and closed again (save, clear, box,
// shadow, contents, restore), the sequence every modal screen runs.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace {

struct Run {
  htx::pc::Machine machine;
  htx::dos::Dos dos{htx::dos::DriveMap{}, "/"};
  htx::Context ctx{machine, dos};
};

void FullScreenOfFields(benchmark::State& state) {
  Run run;
  const std::string line =
      "The quick brown fox jumps over the lazy dog while the reader draws a card.";
  for (auto _ : state) {
    for (int row = 0; row < 25; ++row) htx::put_field(run.ctx, row, 0, 80, 0x1700, line);
    benchmark::DoNotOptimize(run.machine.video_ram.data());
  }
  state.SetItemsProcessed(state.iterations() * 25 * 80);
}
BENCHMARK(FullScreenOfFields);

void DialogOpenAndClose(benchmark::State& state) {
  Run run;
  std::array<uint8_t, 4000> save{};
  const int top = 7, left = 8, bottom = 16, right = 71;
  for (auto _ : state) {
    const htx::CursorPosition far = htx::shadow_extent(bottom, right);
    htx::save_rect(run.ctx, save.data(), top, left, far.row, far.col);
    htx::clear_window(run.ctx, top, left, bottom, right, 0x7000);
    htx::draw_box(run.ctx, top, left, bottom, right, 1, 0x7000);
    htx::draw_shadow(run.ctx, top, left, bottom, right, far.row, far.col);
    for (int row = top + 2; row < bottom - 2; ++row)
      htx::put_hot_text(run.ctx, row, left + 3, 0x7000, 0x7F00, "Choose ~one of the lines below");
    htx::put_button(run.ctx, 0x7F00, 0x7000, "~Okay", left + 10, bottom - 1, true);
    htx::put_button(run.ctx, 0x7F00, 0x7000, "~Cancel", left + 30, bottom - 1, true);
    htx::restore_rect(run.ctx, save.data(), top, left, far.row, far.col);
    benchmark::DoNotOptimize(run.machine.video_ram.data());
  }
}
BENCHMARK(DialogOpenAndClose);

}  // namespace

BENCHMARK_MAIN();
