// What showing a picture costs: a 640 x 480 x 256 PCX and GIF decoded and
// drawn into a page of mode 25, in process; and converting a picture to PNG
// as a whole program run, ours (htxinspect --picture) against ImageMagick's
// convert on the same files in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/picture_card.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "platform/kit/gif.h"
#include "platform/kit/video_mode.h"
#include "support/document_fixture.h"
#include "tools/builder/source_parser.h"
#include "platform/kit/graphics.h"
#include "platform/kit/pcx.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

htx::test::TempDir* g_dir = nullptr;
std::vector<uint8_t> g_pcx, g_gif;

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool draw(htx::kit::Graphics& g, const std::vector<uint8_t>& file, bool gif) {
  htx::kit::Surface page = g.drawing_surface();
  const auto status = gif ? htx::kit::draw_gif(file, page, 0, 0, &g.palette)
                          : htx::kit::draw_pcx(file, page, 0, 0, &g.palette);
  return status == htx::kit::PictureStatus::drawn;
}

void BM_Picture(benchmark::State& state, bool gif) {
  htx::kit::Graphics g;
  htx::kit::set_mode(g, 25);
  for (auto _ : state) {
    if (!draw(g, gif ? g_gif : g_pcx, gif)) state.SkipWithError("not drawn");
    benchmark::DoNotOptimize(g.pages[0].pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_Picture, pcx, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Picture, gif, true)->Unit(benchmark::kMicrosecond);

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Microseconds of one decode and draw, the median of many.
double draw_median_us(const std::vector<uint8_t>& file, bool gif) {
  htx::kit::Graphics g;
  htx::kit::set_mode(g, 25);
  std::vector<double> times;
  for (int i = 0; i < 201; ++i) {
    const auto start = std::chrono::steady_clock::now();
    draw(g, file, gif);
    times.push_back(seconds_since(start) * 1e6);
  }
  return median(times);
}

// Seconds one run of a program takes, start to exit; negative when it fails.
double run_seconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double t = seconds_since(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

// Microseconds from the key that enters a picture card (a 640 x 480 x 256
// PCX with a box, text and a hotspot) to its frame drawn, the median of
// many entries from the text screen.
double enter_median_us() {
  htx::test::DocumentRun run;
  run.temp.write("LOGO.PCX", std::string(g_pcx.begin(), g_pcx.end()));
  const std::string source =
      "topic 1\ncard 0\n  line \"x\"\ncard 1 picture\n  content compressed\n"
      "  GRAPHIC format=2 mode=25 \"LOGO.PCX\" 0 0\n"
      "  GBOX cells colour=15 2 27 30 2\n"
      "  GTEXT cells colour=0 3 28 \"A picture card\"\n"
      "  HOTSPOT target 1 0 shapes=1 04 0000 0000 0100 0000 0100 0100 0000 0100\n";
  htx::build::DocumentPlan plan;
  std::string error;
  if (!htx::build::parse_document_source(source, run.temp.path(), plan, error) || !run.build(plan) ||
      !run.open())
    return -1;
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    htx::kit::set_video_mode(run.machine, 3);
    run.ctx->actions = {};
    const auto start = std::chrono::steady_clock::now();
    htx::CardRef target;
    const bool shown = htx::locate_card(*run.ctx, 1, 1) && htx::read_card_header(*run.ctx) &&
                       htx::show_picture_card(*run.ctx, target) == htx::kPictureShown;
    times.push_back(seconds_since(start) * 1e6);
    if (!shown) return -1;
  }
  return median(times);
}

bool make_pictures(const htx::test::TempDir& dir) {
  for (const char* ext : {"pcx", "gif"}) {
    const std::string out = dir.file(std::string("logo.") + ext);
    if (run_seconds({"convert", "logo:", "-colors", "256", out}) < 0) return false;
  }
  g_pcx = read_file(dir.file("logo.pcx"));
  g_gif = read_file(dir.file("logo.gif"));
  return !g_pcx.empty() && !g_gif.empty();
}

}  // namespace

int main(int argc, char** argv) {
  htx::test::TempDir dir;
  g_dir = &dir;
  if (!make_pictures(dir)) {
    std::fprintf(stderr, "picture_bench: ImageMagick (convert) is needed to make the pictures\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\npicture pcx %.0f us\n", draw_median_us(g_pcx, false));
  std::printf("picture gif %.0f us\n", draw_median_us(g_gif, true));
  const double enter = enter_median_us();
  if (enter < 0) {
    std::fprintf(stderr, "picture_bench: the picture card was not shown\n");
    return 1;
  }
  std::printf("picture enter %.0f us\n", enter);

  const std::string ours = HTX_BINARY_DIR "/tools/htxinspect";
  std::vector<double> own, magick;
  for (int i = 0; i < 15; ++i) {
    for (const char* ext : {"pcx", "gif"}) {
      const std::string in = dir.file(std::string("logo.") + ext);
      own.push_back(run_seconds({ours, "--picture", in, dir.file("ours.png")}));
      magick.push_back(run_seconds({"convert", in, dir.file("magick.png")}));
    }
  }
  if (*std::min_element(own.begin(), own.end()) < 0 ||
      *std::min_element(magick.begin(), magick.end()) < 0) {
    std::fprintf(stderr, "picture_bench: a conversion failed\n");
    return 1;
  }
  const double own_ms = median(own) * 1e3, magick_ms = median(magick) * 1e3;
  std::printf("picture convert %.1f ms %.2f x magick\n", own_ms, own_ms / magick_ms);
  return 0;
}
