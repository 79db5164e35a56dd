// Keyword search on a large index: 100 000 words with 1 000 000 hits on the
// cards of a document. What opening the index costs (header, tables and the
// first list), following the keyword when one more letter is typed (the
// word looked up and the list filled again), and a jump to a hit (the hit
// read, its card located and drawn). Then the index a document without an
// .IDX file gets in memory, built from every card of the 2 000-topic
// document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/content/card_text.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"
#include "engine/ui/colours.h"
#include "large_document.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "reader/search/index_writer.h"
#include "reader/search/search_session.h"
#include "reader/search/word_list.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWords = 100000;
constexpr int kHitsPerWord = 10;
constexpr int kDocumentCards = 50;

// A document of 50 text cards and its word index of 100 000 made-up words,
// their hits spread over the cards' lines.
struct SearchDocument {
  htx::test::TempDir temp;
  std::vector<std::string> words;
  SearchDocument() {
    htx::build::DocumentPlan plan;
    plan.name = "FIND";
    htx::build::TopicPlan topic{1, {}};
    for (int c = 0; c < kDocumentCards; ++c) {
      htx::build::CardPlan card;
      card.index = uint8_t(c);
      htx::build::SectionPlan section;
      section.storage = htx::build::Storage::compressed;
      for (int l = 0; l < 40; ++l) section.lines.push_back("Line " + std::to_string(l) + " of a card with words.");
      card.sections.push_back(section);
      topic.cards.push_back(card);
    }
    plan.topics.push_back(topic);
    htx::build::BuiltDocument built;
    std::string error;
    if (!htx::build::build_document(plan, built, error) ||
        !htx::build::write_document_files(plan, built, temp.path(), "", error))
      fail(error);
    std::mt19937 random(7);
    std::vector<htx::IndexedWord> indexed;
    std::map<std::string, int> seen;
    while (int(indexed.size()) < kWords) {
      std::string w;
      const int length = 3 + int(random() % 8);
      for (int i = 0; i < length; ++i) w += char('a' + random() % 26);
      if (!seen.emplace(w, 0).second) continue;
      htx::IndexedWord entry{w, {}};
      for (int h = 0; h < kHitsPerWord; ++h)
        entry.hits.push_back({1, int(random() % kDocumentCards), int(random() % 40)});
      indexed.push_back(std::move(entry));
      words.push_back(w);
    }
    auto image = htx::write_word_index(std::move(indexed), {"", true}, error);
    if (!image) fail(error);
    std::ofstream(temp.path() + "/FIND.IDX", std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()), std::streamsize(image->size()));
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr, "cannot build the search document: %s\n", why.c_str());
    std::abort();
  }
};

const SearchDocument& search_document() {
  static SearchDocument doc;
  return doc;
}

struct Reading {
  htx::pc::Machine machine;
  htx::dos::Dos dos;
  htx::Context ctx;
  explicit Reading(const std::string& dir, const std::string& name) : dos({}, dir), ctx(machine, dos) {
    ctx.buffers.allocate();
    htx::colours_init(ctx, false);
    if (!htx::create_document_state(ctx, htx::kReaderMode) || !htx::open_document(ctx, dos.to_dos_path(dir + "/" + name)) ||
        !htx::locate_card(ctx, 1, 0) || !htx::read_card_header(ctx))
      SearchDocument::fail("the document does not open");
    ctx.document->current_topic = 1;
  }
  ~Reading() {
    htx::close_document(ctx);
    htx::destroy_document_state(ctx);
  }
};

void close_session(htx::Context& ctx, htx::SearchSession& session) {
  if (session.file_handle >= 0) htx::file_close(ctx, session.file_handle);
  session = htx::SearchSession{};
}

void BM_SearchOpen(benchmark::State& state) {
  Reading r(search_document().temp.path(), "FIND.HTX");
  htx::SearchSession session;
  for (auto _ : state) {
    if (!htx::open_search_index(r.ctx, session)) state.SkipWithError("no index");
    benchmark::DoNotOptimize(session.rows.data());
    close_session(r.ctx, session);
  }
}
BENCHMARK(BM_SearchOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The keyword grows by one letter to a prefix the visible list does not
// hold: the word is looked up and the list filled from it.
void BM_SearchPrefix(benchmark::State& state) {
  const SearchDocument& doc = search_document();
  Reading r(doc.temp.path(), "FIND.HTX");
  htx::SearchSession session;
  if (!htx::open_search_index(r.ctx, session)) state.SkipWithError("no index");
  const htx::ListPlace place;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& w = doc.words[(i++ * 7919) % doc.words.size()];
    state.PauseTiming();
    // The list stands at the group's start with the keyword's first two
    // letters typed.
    htx::follow_keyword(r.ctx, session, place, w.substr(0, 1));
    session.rows = htx::words_from(r.ctx, session.index, *htx::first_word_from(r.ctx, session.index, 1), 10);
    session.list_row = 0;
    state.ResumeTiming();
    htx::follow_keyword(r.ctx, session, place, w.substr(0, 3));
  }
  close_session(r.ctx, session);
}
BENCHMARK(BM_SearchPrefix)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// To a hit: read from its hit block, the card located, its text drawn.
void BM_SearchJump(benchmark::State& state) {
  Reading r(search_document().temp.path(), "FIND.HTX");
  htx::SearchSession session;
  if (!htx::open_search_index(r.ctx, session)) state.SkipWithError("no index");
  uint32_t h = 0;
  for (auto _ : state) {
    h = (h + 104729) % (kWords * kHitsPerWord);
    const auto hit = htx::read_hit(r.ctx, session.index, h);
    if (!hit || !htx::locate_card(r.ctx, hit->topic, hit->card) || !htx::read_card_header(r.ctx)) {
      state.SkipWithError("hit not reached");
      break;
    }
    r.ctx.document->top_line = int16_t(std::max(0, hit->line - 12));
    htx::draw_card_text(r.ctx, htx::kDrawWindow);
  }
  close_session(r.ctx, session);
}
BENCHMARK(BM_SearchJump)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The 2 000-topic document has no .IDX: the first search builds one.
void BM_SearchBuildInMemory(benchmark::State& state) {
  Reading r(htx::bench::large_document().dir, "LARGE.HTX");
  size_t words = 0;
  for (auto _ : state) {
    htx::SearchSession session;
    if (!htx::open_search_index(r.ctx, session)) state.SkipWithError("no index built");
    words = session.image.size();
  }
  state.counters["index_bytes"] = double(words);
}
BENCHMARK(BM_SearchBuildInMemory)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Keeps the median of every benchmark for the summary lines.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.aggregate_name == "median" && !run.error_occurred)
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto median = [&](const char* name) {
    auto it = reporter.medians.find(name);
    return it == reporter.medians.end() ? -1.0 : it->second;
  };
  std::printf("\nsearch open %.0f us\n", median("BM_SearchOpen"));
  std::printf("search prefix %.0f us\n", median("BM_SearchPrefix"));
  std::printf("search jump %.0f us\n", median("BM_SearchJump"));
  std::printf("search build %.0f ms\n", median("BM_SearchBuildInMemory"));
  return 0;
}
