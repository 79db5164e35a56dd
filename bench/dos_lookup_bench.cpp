// What finding a DOS name costs in a large directory: an exact name (one
// stat, the peer), a name in another case (a directory scan), and a
// wildcard search, over `range(0)` files.
#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "support/temp_dir.h"

namespace {

class Directory {
 public:
  explicit Directory(int files) {
    for (int i = 0; i < files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/file%04d.htx", i);
      std::ofstream(path + name) << "x";
    }
  }
  htx::test::TempDir temp;
  const std::string& path = temp.path();
};

void BM_StatExactName(benchmark::State& state) {
  Directory dir(static_cast<int>(state.range(0)));
  std::string target = dir.path + "/file0500.htx";
  struct stat st;
  for (auto _ : state) benchmark::DoNotOptimize(stat(target.c_str(), &st));
}

void BM_LookupExactName(benchmark::State& state) {
  Directory dir(static_cast<int>(state.range(0)));
  htx::dos::Dos dos({{'C', dir.path}}, dir.path);
  for (auto _ : state) benchmark::DoNotOptimize(dos.find_linux_path("C:\\file0500.htx"));
}

void BM_LookupOtherCase(benchmark::State& state) {
  Directory dir(static_cast<int>(state.range(0)));
  htx::dos::Dos dos({{'C', dir.path}}, dir.path);
  for (auto _ : state) benchmark::DoNotOptimize(dos.find_linux_path("C:\\FILE0500.HTX"));
}

void BM_FindAllWildcard(benchmark::State& state) {
  Directory dir(static_cast<int>(state.range(0)));
  htx::dos::Dos dos({{'C', dir.path}}, dir.path);
  for (auto _ : state) benchmark::DoNotOptimize(dos.find_all("C:\\*.HTX", 0));
}

BENCHMARK(BM_StatExactName)->Arg(1000);
BENCHMARK(BM_LookupExactName)->Arg(1000);
BENCHMARK(BM_LookupOtherCase)->Arg(10)->Arg(1000);
BENCHMARK(BM_FindAllWildcard)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
