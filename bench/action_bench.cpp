// What the action interpreter costs: LOOKFOR searching a 64 MB text file
// read through the file services, against glibc's memmem over the same
// bytes already in memory; and one run of a 200-record list of SET, IF,
// GOTO and label records.
//
// Summary lines (after the table):
//   lookfor MBS MB/s R x memmem
//   actions run US us
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/actions/interpreter.h"
#include "engine/actions/look_for.h"
#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"
#include "tools/builder/action_source.h"

namespace {

constexpr size_t kFileBytes = 64u << 20;
const std::string kNeedle = "the one sentence the search is looking for";

// Words of text, the string to find near the end.
struct TextFile {
  TextFile() {
    static const char* words[] = {"card ", "link ", "reader ", "topic ", "the ", "of ", "document\r\n", "index "};
    std::mt19937 random(7);
    bytes.reserve(kFileBytes);
    while (bytes.size() < kFileBytes - 4096) bytes += words[random() % 8];
    bytes += kNeedle;
    bytes.resize(kFileBytes, ' ');
    std::ofstream(temp.file("BIG.TXT"), std::ios::binary) << bytes;
  }
  htx::test::TempDir temp;
  std::string bytes;
};

TextFile& text_file() {
  static TextFile file;
  return file;
}

void lookfor(benchmark::State& state) {
  TextFile& file = text_file();
  htx::pc::Machine machine;
  htx::dos::Dos dos({{'C', file.temp.path()}}, file.temp.path());
  htx::Context ctx(machine, dos);
  ctx.buffers.allocate();
  for (auto _ : state) {
    ctx.current_file_name = "C:\\BIG.TXT";
    if (!htx::file_holds(ctx, kNeedle)) state.SkipWithError("not found");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

void memmem_peer(benchmark::State& state) {
  const std::string& bytes = text_file().bytes;
  for (auto _ : state) {
    const void* at = memmem(bytes.data(), bytes.size(), kNeedle.data(), kNeedle.size());
    benchmark::DoNotOptimize(at);
    if (!at) state.SkipWithError("not found");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

// 50 times: a setting, a test that does not hold, a jump to the label
// right after it, the label.
std::vector<uint8_t> set_if_goto_list() {
  std::vector<uint8_t> records;
  std::string error;
  for (int i = 1; i <= 50; ++i) {
    const std::string n = std::to_string(i);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"SET", "DELAY=" + n}, {"IF", "FAILED", "GOTO", "200"},
          {"GOTO", n}, {":" + n}})
      htx::build::encode_action_statement(words, records, error);
  }
  return records;
}

void actions_run(benchmark::State& state) {
  htx::pc::Machine machine;
  htx::dos::Dos dos({}, "/");
  htx::Context ctx(machine, dos);
  const std::vector<uint8_t> records = set_if_goto_list();
  const htx::ActionRun run{records, 0, false};
  for (auto _ : state) {
    htx::CardRef target;
    benchmark::DoNotOptimize(htx::run_actions(ctx, run, target));
  }
  if (ctx.actions.delay_setting != 50) state.SkipWithError("the list did not run to its end");
}

class Keeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // Medians when repetitions were asked for, else the one run.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) rates[name] = it->second.value;
      seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  std::map<std::string, double> rates, seconds;
};

}  // namespace

BENCHMARK(lookfor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(memmem_peer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(actions_run)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Keeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  const double own = keeper.rates["lookfor"], peer = keeper.rates["memmem_peer"];
  std::printf("\nlookfor %.0f MB/s %.2f x memmem\n", own / 1e6, peer > 0 ? own / peer : 0.0);
  std::printf("actions run %.2f us\n", keeper.seconds["actions_run"] * 1e6);
  return 0;
}
