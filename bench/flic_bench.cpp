// FLC playback speed: a generated 320 x 200 animation of 100 frames whose
// deltas mix byte runs, line deltas and word deltas, decoded and copied
// into mode 19's frame buffer frame after frame.
// Summary: `flic FPS fps`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "platform/kit/flic.h"
#include "platform/kit/graphics.h"
#include "support/flic_writer.h"

namespace {

constexpr int kW = 320, kH = 200, kFrames = 100;

std::vector<uint8_t> frame_picture(int f) {
  std::vector<uint8_t> px(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t c = uint8_t((x / 8 + y / 8) & 15);
      if (x >= f * 2 && x < f * 2 + 60 && y > 40 && y < 140) c = uint8_t(32 + (x + y + f) % 64);
      px[size_t(y) * kW + x] = c;
    }
  return px;
}

std::vector<uint8_t> make_animation() {
  using htx::test::FlicChunk;
  htx::test::FlicWriter writer(true, kW, kH, 14);
  for (int f = 0; f < kFrames; ++f) {
    const FlicChunk kind = f % 10 == 0 ? FlicChunk::brun : f % 2 ? FlicChunk::ss2 : FlicChunk::lc;
    writer.add({{kind}, frame_picture(f), {}});
  }
  return writer.finish();
}

const std::vector<uint8_t>& animation() {
  static const std::vector<uint8_t> file = make_animation();
  return file;
}

// One round: every frame decoded and put into the frame buffer.
void play_round(htx::kit::Graphics& g) {
  htx::kit::FlicDecoder flic(animation());
  htx::kit::Surface surface = g.drawing_surface();
  while (flic.next_frame()) {
    for (int row = 0; row < kH; ++row) surface.put_row(0, row, flic.pixels().data() + size_t(row) * kW, kW);
    benchmark::DoNotOptimize(surface.get(5, 5));
  }
}

void BM_FlcPlayback(benchmark::State& state) {
  htx::kit::Graphics g;
  htx::kit::set_mode(g, 19);
  for (auto _ : state) play_round(g);
  state.counters["fps"] = benchmark::Counter(double(kFrames) * double(state.iterations()),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlcPlayback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  htx::kit::Graphics g;
  htx::kit::set_mode(g, 19);
  constexpr int kRounds = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRounds; ++r) play_round(g);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("flic %.0f fps\n", kRounds * kFrames / seconds);
  return 0;
}
