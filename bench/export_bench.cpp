// Exporting the benchmarks' large document (2 000 topics of 50 cards in
// three volumes) as a web site and as plain text, on one core: cards per
// second of the exporting thread's own time (its system calls included),
// so that other programs sharing the machine do not count, and the size
// of what is written against the document's own.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "large_document.h"
#include "support/temp_dir.h"
#include "tools/export/export_run.h"

namespace {

using htx::bench::large_document;

// The document's files (LARGE.HTX and its volumes), in bytes.
size_t document_bytes(const std::string& dir) {
  size_t total = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      struct stat st;
      if (std::string(e->d_name).rfind("LARGE.", 0) == 0 && stat((dir + "/" + e->d_name).c_str(), &st) == 0)
        total += size_t(st.st_size);
    }
    closedir(d);
  }
  return total;
}

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Figures {
  std::vector<double> cards_per_second;
  double size_ratio = 0;
};
std::map<std::string, Figures> figures;

// Where the sites go: on the disk, or in a RAM file system (/dev/shm),
// which shows what the export itself costs apart from the disk's file
// system. Every site stays until the program ends: a file system that has
// just deleted a site's hundred thousand files passes over the inodes it
// freed moments ago while the next export makes its own, which would count
// the deleting against the export.
struct SiteDirs {
  htx::test::TempDir disk;
  std::string memory;
  SiteDirs() {
    char shm_template[] = "/dev/shm/htx-export-XXXXXX";
    if (mkdtemp(shm_template)) memory = shm_template;
  }
  ~SiteDirs() {
    if (!memory.empty()) std::system(("rm -rf '" + memory + "'").c_str());
  }
};
SiteDirs& site_dirs() {
  static SiteDirs dirs;
  return dirs;
}

void export_once(benchmark::State& state, htx::exporting::ExportFormat format, const char* name,
                 bool in_memory = false) {
  const std::string& dir = large_document().dir;
  const size_t doc_bytes = document_bytes(dir);
  htx::exporting::ExportOptions options;
  options.format = format;
  const std::string& top = in_memory ? site_dirs().memory : site_dirs().disk.path();
  if (top.empty()) state.SkipWithError("no /dev/shm");
  static int run = 0;
  for (auto _ : state) {
    const std::string site = top + "/site" + std::to_string(run++);
    const double started = thread_seconds();
    const htx::exporting::ExportSummary summary = htx::exporting::export_document(dir + "/LARGE.HTX", site, options);
    const double seconds = thread_seconds() - started;
    if (summary.status != 0 || summary.cards != htx::bench::kTopics * htx::bench::kCards)
      state.SkipWithError("the export failed");
    figures[name].cards_per_second.push_back(summary.cards / seconds);
    figures[name].size_ratio = double(summary.output_bytes) / double(doc_bytes);
    state.counters["cards_per_second"] = summary.cards / seconds;
    state.counters["size_ratio"] = figures[name].size_ratio;
  }
}

void BM_ExportHtml(benchmark::State& state) { export_once(state, htx::exporting::ExportFormat::html, "html"); }
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ExportHtmlToMemory(benchmark::State& state) {
  export_once(state, htx::exporting::ExportFormat::html, "html in memory", true);
}
BENCHMARK(BM_ExportHtmlToMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ExportText(benchmark::State& state) { export_once(state, htx::exporting::ExportFormat::text, "text"); }
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nexport %.0f cards/s\n", median(figures["html"].cards_per_second));
  std::printf("export size %.2f x document\n", figures["html"].size_ratio);
  std::printf("export to memory %.0f cards/s\n", median(figures["html in memory"].cards_per_second));
  std::printf("export text %.0f cards/s\n", median(figures["text"].cards_per_second));
  std::printf("export text size %.2f x document\n", figures["text"].size_ratio);
  return 0;
}
