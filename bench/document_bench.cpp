// A large document: 2 000 topics of 50 cards in three volumes. What opening
// it costs (it must read only the header, the directory and the first 16
// topic blocks, whatever the number of cards), what locating a card and
// decoding its first section costs with a cold and with a warm topic block
// cache, and the memory the document holds once open.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "large_document.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"

namespace {

using htx::bench::kCards;
using htx::bench::kTopics;
using htx::bench::large_document;

struct Run {
  htx::pc::Machine machine;
  htx::dos::Dos dos;
  htx::Context ctx;
  std::string name;
  explicit Run(const std::string& dir) : dos({}, dir), ctx(machine, dos) {
    ctx.buffers.allocate();
    name = dos.to_dos_path(dir + "/LARGE.HTX");
  }
  bool open() { return htx::create_document_state(ctx, htx::kReaderMode) && htx::open_document(ctx, name); }
  void close() {
    htx::close_document(ctx);
    htx::destroy_document_state(ctx);
  }
  bool enter(int topic, int card) {
    return htx::locate_card(ctx, topic, card) && htx::read_card_header(ctx) && htx::open_at_line(ctx, 0, 0);
  }
};

void BM_OpenDocument(benchmark::State& state) {
  Run run(large_document().dir);
  size_t held = 0, reads = 0;
  for (auto _ : state) {
    if (!run.open()) state.SkipWithError("open failed");
    held = run.ctx.document->memory.held();
    reads = run.ctx.document->reads_done;
    run.close();
  }
  state.counters["reads"] = double(reads);
  state.counters["bytes_held"] = double(held);
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMicrosecond);

// Every card a topic that is not in the cache: a block read, the card and
// its first section.
void BM_CardColdBlockCache(benchmark::State& state) {
  Run run(large_document().dir);
  if (!run.open()) state.SkipWithError("open failed");
  int topic = 17;
  uint32_t reads = 0;
  for (auto _ : state) {
    const uint32_t before = run.ctx.document->reads_done;
    if (!run.enter(topic, topic % kCards)) state.SkipWithError("card failed");
    reads = run.ctx.document->reads_done - before;
    topic = topic % kTopics + 1;
  }
  state.counters["reads_per_card"] = double(reads);
  run.close();
}
BENCHMARK(BM_CardColdBlockCache)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Cards of one topic again and again: the block is cached and the volume
// file is open, so a card costs its record read and its section read.
void BM_CardWarmBlockCache(benchmark::State& state) {
  Run run(large_document().dir);
  if (!run.open() || !run.enter(1500, 0)) state.SkipWithError("open failed");
  int card = 0;
  uint32_t reads = 0;
  for (auto _ : state) {
    const uint32_t before = run.ctx.document->reads_done;
    if (!run.enter(1500, card)) state.SkipWithError("card failed");
    reads = run.ctx.document->reads_done - before;
    card = (card + 1) % kCards;
  }
  state.counters["reads_per_card"] = double(reads);
  run.close();
}
BENCHMARK(BM_CardWarmBlockCache)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening must not grow with the number of cards: the same document shape
// with one card a topic, for comparison with BM_OpenDocument.
void BM_OpenDocumentOneCardATopic(benchmark::State& state) {
  struct OneCardATopic {
    htx::test::TempDir temp;
    const std::string& dir = temp.path();
    OneCardATopic() {
      htx::build::DocumentPlan plan;
      plan.name = "LARGE";
      for (int t = 1; t <= kTopics; ++t) {
        htx::build::CardPlan card;
        card.sections.push_back({htx::build::Storage::plain, 0, {"one line"}});
        plan.topics.push_back({int16_t(t), {card}});
      }
      htx::build::BuiltDocument built;
      std::string error;
      if (!htx::build::build_document(plan, built, error) ||
          !htx::build::write_document_files(plan, built, dir, "", error))
        std::abort();
    }
  };
  static const OneCardATopic small;
  const std::string& dir = small.dir;
  Run run(dir);
  size_t held = 0;
  for (auto _ : state) {
    if (!run.open()) state.SkipWithError("open failed");
    held = run.ctx.document->memory.held();
    run.close();
  }
  state.counters["bytes_held"] = double(held);
}
BENCHMARK(BM_OpenDocumentOneCardATopic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
