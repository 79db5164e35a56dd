// Reading a large document (200 topics of 20 cards, each card a framed,
// scrolling page of 60 lines in three sections with links), headless, the
// terminal's drawing left out: following a link (leave, locate, enter,
// draw, select) and a one-line scroll. And what a terminal is sent for a
// one-line scroll against a full redraw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/bars.h"
#include "engine/content/card_text.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/loop/history.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "platform/backends/terminal/screen_renderer.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/text_codes.h"

namespace {

namespace build = htx::build;

constexpr int kTopics = 200;
constexpr int kCards = 20;
constexpr int kLines = 60;

build::DocumentPlan large_document() {
  build::DocumentPlan plan;
  plan.name = "READING";
  plan.title_bar = plan.command_bar = true;
  plan.frame = std::array<uint8_t, 4>{1, 1, 1, 1};
  plan.card_title_pos = std::array<uint8_t, 2>{4, 2};
  for (int t = 1; t <= kTopics; ++t) {
    build::TopicPlan topic{int16_t(t), {}};
    for (int c = 0; c < kCards; ++c) {
      build::CardPlan card;
      card.index = uint8_t(c);
      card.scroll = true;
      card.title = "Card " + std::to_string(c) + " of topic " + std::to_string(t);
      for (int s = 0; s < 3; ++s) {
        build::SectionPlan section;
        section.storage = s == 1 ? build::Storage::plain : build::Storage::compressed;
        for (int l = 0; l < kLines / 3; ++l) {
          const int next_topic = (t * 7 + l) % kTopics + 1;
          section.lines.push_back(
              "Line " + std::to_string(s * 20 + l) + " reads on to " +
              build::link_code('D', build::LinkTarget::to_card({int16_t(next_topic), uint8_t((c + l) % kCards)}),
                               "another card") +
              " and then " + build::hilite_code("a few more words") + " to fill it.");
        }
        card.sections.push_back(section);
      }
      topic.cards.push_back(card);
    }
    plan.topics.push_back(topic);
  }
  return plan;
}

// The document built once, opened in a fresh run with a card shown.
class Reading {
 public:
  Reading() {
    const build::DocumentPlan plan = large_document();
    build::BuiltDocument built;
    std::string error;
    if (!build::build_document(plan, built, error) || !build::write_document_files(plan, built, dir_, "", error)) {
      std::fprintf(stderr, "cannot build the document: %s\n", error.c_str());
      std::abort();
    }
    dos_ = std::make_unique<htx::dos::Dos>(htx::dos::DriveMap{}, dir_);
    ctx_ = std::make_unique<htx::Context>(machine_, *dos_);
    htx::Context& ctx = *ctx_;
    ctx.buffers.allocate();
    htx::detect_display(ctx);
    htx::colours_init(ctx, false);
    if (!htx::create_document_state(ctx, htx::kReaderMode) || !htx::open_document(ctx, "READING.HTX")) std::abort();
    htx::clear_screen(ctx, htx::colour(ctx, htx::kNormalText));
    htx::draw_bars(ctx);
    if (!enter(1, 0)) std::abort();
  }
  ~Reading() {
    htx::close_document(*ctx_);
    htx::destroy_document_state(*ctx_);
  }

  htx::Context& ctx() { return *ctx_; }

  // What the reading loop does for a door link: remember the card left,
  // locate the target, read its header and text, draw it, select a link.
  bool enter(int topic, int card) {
    htx::Context& ctx = *ctx_;
    htx::DocumentState& doc = *ctx.document;
    if (!htx::locate_card(ctx, topic, card)) return false;
    htx::history_push(ctx);
    if (!htx::read_card_header(ctx) || !htx::open_at_line(ctx, 0, 0)) return false;
    doc.current_topic = int16_t(topic);
    doc.current_card = int16_t(card);
    htx::draw_card_title(ctx, false);
    if (htx::draw_card_text(ctx, htx::kDrawWindow) < 0) return false;
    ctx.content.links.selected = -1;
    htx::select_link(ctx, ctx.content.links.nodes.empty() ? -1 : 0);
    return true;
  }

  // Follows the selected link, as Enter does.
  bool follow() {
    const htx::LinkNode* node = ctx_->content.links.selection();
    if (!node) return false;
    const htx::LinkDestination t = htx::link_target(*node);
    return t.ref_valid && enter(t.ref.topic, t.ref.card);
  }

 private:
  htx::test::TempDir temp_;
  const std::string& dir_ = temp_.path();
  htx::pc::Machine machine_;
  std::unique_ptr<htx::dos::Dos> dos_;
  std::unique_ptr<htx::Context> ctx_;
};

Reading& reading() {
  static Reading r;
  return r;
}

void BM_FollowLink(benchmark::State& state) {
  Reading& r = reading();
  // Warm the topic block cache and the file cache with one round first.
  for (int i = 0; i < 64; ++i) r.follow();
  for (auto _ : state) {
    if (!r.follow()) state.SkipWithError("a link did not lead anywhere");
  }
}
BENCHMARK(BM_FollowLink)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScrollOneLine(benchmark::State& state) {
  Reading& r = reading();
  htx::Context& ctx = r.ctx();
  int direction = htx::kDrawLineDown;
  for (auto _ : state) {
    if (htx::draw_card_text(ctx, direction) == 0) {
      direction = -direction;  // an end of the card: go back the other way
      htx::draw_card_text(ctx, direction);
    }
  }
}
BENCHMARK(BM_ScrollOneLine)->Repetitions(5)->ReportAggregatesOnly(true);

// Bytes a colour terminal is sent for a one-line scroll (only what changed)
// against drawing the whole screen again.
void BM_TerminalBytesForOneLineScroll(benchmark::State& state) {
  Reading& r = reading();
  htx::Context& ctx = r.ctx();
  htx::term::ScreenRenderer renderer(htx::term::ColourDepth::truecolor);
  htx::term::Frame frame;
  frame.cells = ctx.machine.video_ram.data();
  std::string out;
  renderer.render(frame, out);
  size_t scroll_bytes = 0, full_bytes = 0, scrolls = 0;
  int direction = htx::kDrawLineDown;
  for (auto _ : state) {
    if (htx::draw_card_text(ctx, direction) == 0) {
      direction = -direction;
      htx::draw_card_text(ctx, direction);
    }
    out.clear();
    renderer.render(frame, out);
    scroll_bytes += out.size();
    state.PauseTiming();
    htx::term::ScreenRenderer full(htx::term::ColourDepth::truecolor);
    std::string whole;
    full.render(frame, whole);
    full_bytes += whole.size();
    ++scrolls;
    state.ResumeTiming();
  }
  state.counters["bytes_per_scroll"] = double(scroll_bytes) / double(scrolls);
  state.counters["bytes_full_redraw"] = double(full_bytes) / double(scrolls);
}
BENCHMARK(BM_TerminalBytesForOneLineScroll)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
