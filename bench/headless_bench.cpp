// What scripted runs cost: reading a key script, and writing the screen dump
// that every end-to-end test compares.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backends/headless/script.h"
#include "platform/backends/screen_dump.h"
#include "platform/pc/machine.h"

namespace {

std::string long_script() {
  std::string s;
  for (int i = 0; i < 1000; ++i)
    s += "Down Ctrl-PgDn \"some typed words\" click:10,5 wait:2 # comment\n";
  return s;
}

void BM_ParseScript(benchmark::State& state) {
  const std::string script = long_script();
  std::vector<htx::headless::ScriptStep> steps;
  std::string error;
  for (auto _ : state) {
    htx::headless::parse_script(script, steps, error);
    benchmark::DoNotOptimize(steps.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ParseScript);

void BM_ScreenDumpText(benchmark::State& state) {
  htx::pc::Machine machine;
  for (int i = 0; i < htx::pc::kVideoBytes; i += 2) {
    machine.video_ram[i] = static_cast<uint8_t>(i / 2);  // every glyph, box drawing included
    machine.video_ram[i + 1] = static_cast<uint8_t>(i);
  }
  for (auto _ : state) benchmark::DoNotOptimize(htx::screen_dump_text(machine));
}
BENCHMARK(BM_ScreenDumpText);

}  // namespace

BENCHMARK_MAIN();
