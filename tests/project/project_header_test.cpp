// The header the simulator builds from a project: read back by the same
// header reader, it gives the settings a compiled document of the same
// source gives the reader; the bars come from the project's scripts.
#include <gtest/gtest.h>

#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/project/keyword_table.h"
#include "engine/project/project_errors.h"
#include "engine/project/project_file.h"
#include "engine/project/project_header.h"
#include "support/document_fixture.h"
#include "support/project_fixture.h"
#include "tools/builder/source_parser.h"

namespace htx {
namespace {

using test::ProjectRun;

constexpr const char* kHeaderSource = R"(document DEMO
title "Header demo"
start 2 1
alt-start 3 0
help 3 1
flags b=0x0587 c=8
print-file "OUT.TXT"
frame 1 2 0 1
doc-title-pos 2 1
card-title-pos 4 2
title-bar
command-bar
password "Key"
top-bar-script "{^Help|help} bar {F1:Go|2-1}"
command-bar-script "{Esc:Back|back}"
topic 2
card 0
  line "a"
card 1
  line "b"
topic 3
card 0
  line "c"
card 1
  line "d"
)";

bool install(ProjectRun& run) { return install_project_header(*run.ctx, run.project); }

TEST(ProjectHeader, ReadsBackAsTheCompiledDocumentOfTheSameSource) {
  ProjectRun project;
  ASSERT_TRUE(project.build(kHeaderSource)) << project.error;
  ASSERT_TRUE(project.open());
  ASSERT_TRUE(install(project)) << project.ctx->last_error << " " << project.ctx->error_text;
  test::DocumentRun document;
  build::DocumentPlan plan;
  ASSERT_TRUE(build::parse_document_source(kHeaderSource, "", plan, document.error));
  ASSERT_TRUE(document.build(plan)) << document.error;
  ASSERT_TRUE(document.open()) << document.ctx->last_error;

  const DocumentState& sim = *project.ctx->document;
  const DocumentState& doc = document.doc();
  EXPECT_EQ(sim.start_ref, doc.start_ref);
  EXPECT_EQ(sim.alt_start_ref, doc.alt_start_ref);
  EXPECT_EQ(sim.help_ref, doc.help_ref);
  EXPECT_EQ(sim.doc_flags_a, doc.doc_flags_a);
  EXPECT_EQ(sim.doc_flags_b, doc.doc_flags_b);
  // The project's card files carry no split table: bit 0 says so.
  EXPECT_EQ(sim.doc_flags_c, doc.doc_flags_c | flag_bits::kCVolumeEntries);
  EXPECT_EQ(sim.doc_flags_d, doc.doc_flags_d);
  EXPECT_EQ(sim.print_file_name, doc.print_file_name);
  EXPECT_EQ(sim.frame_bytes, doc.frame_bytes);
  EXPECT_EQ(sim.doc_title_pos, doc.doc_title_pos);
  EXPECT_EQ(sim.card_title_pos, doc.card_title_pos);
  EXPECT_EQ(sim.document_title, doc.document_title);
  EXPECT_EQ(sim.text_left, doc.text_left);
  EXPECT_EQ(sim.text_right, doc.text_right);
  EXPECT_EQ(sim.rows_above, doc.rows_above);
  EXPECT_EQ(sim.rows_below, doc.rows_below);
  EXPECT_EQ(sim.text_rows, doc.text_rows);
  EXPECT_TRUE(help_card_from_dialogs(sim));
  EXPECT_EQ(sim.resource_path, "");
}

TEST(ProjectHeader, CarriesTheBarsAndButtonsOfTheScripts) {
  ProjectRun run;
  ASSERT_TRUE(run.build(kHeaderSource)) << run.error;
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(install(run)) << run.ctx->last_error;
  const DocumentState& doc = *run.ctx->document;
  EXPECT_EQ(doc.bar_flags_e, 7);
  // Top bar: "H" hot, then "elp bar F1:Go" and blanks to column 80.
  const auto& top = doc.top_bar_text;
  EXPECT_EQ(top[1], 1);
  EXPECT_EQ(top[3], 'H');
  EXPECT_EQ(top[4], 0);
  EXPECT_EQ(top[5], 79);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&top[6]), 13), "elp bar F1:Go");
  EXPECT_EQ(doc.bottom_bar_text[0], 82) << "one run of 80 columns";
  ASSERT_EQ(doc.hot_area_count, 3);
  const HotArea& help = doc.hot_areas[0];
  EXPECT_EQ(help.row, 0);
  EXPECT_EQ(help.command, keyword::kHelp);
  EXPECT_EQ(help.key, 'H') << "the source's flags B has FASTBUTTONS";
  const HotArea& go = doc.hot_areas[1];
  EXPECT_EQ(go.first_column, 9);
  EXPECT_EQ(go.last_column, 14);
  EXPECT_EQ(go.command, keyword::kJump);
  EXPECT_EQ(go.target_topic, 2);
  EXPECT_EQ(go.target_card, 0);
  EXPECT_EQ(go.key, 0x3B00);
  const HotArea& back = doc.hot_areas[2];
  EXPECT_EQ(back.row, 24);
  EXPECT_EQ(back.command, 77);
  EXPECT_EQ(back.key, 0x011B);
}

TEST(ProjectHeader, LaysOutTheFieldsAroundTheTitle) {
  ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\ntitle \"Ab\"\npassword \"xyz\"\nproject-line \"TBAR=0\"\n"
                        "topic 1\ncard 0\n  line \"a\"\n"))
      << run.error;
  ASSERT_TRUE(run.open());
  size_t size = 0;
  ASSERT_TRUE(build_document_header(*run.ctx, run.project, size));
  const uint8_t* h = run.ctx->buffers.work_buffer.data();
  EXPECT_EQ(size % 16, 0u);
  EXPECT_EQ(size_t(h[3]) * 16, size);
  EXPECT_EQ((std::vector<uint8_t>(h, h + 4)), (std::vector<uint8_t>{0xEC, 0x21, 0xE9, uint8_t(size / 16)}));
  // Fixed part, TITLEPOS (its default), flags E 0 with nothing after it,
  // the title, then the password XOR-ed with its length.
  const size_t title_at = 24 + 2 + 1;
  EXPECT_EQ(h[24], 1);
  EXPECT_EQ(h[25], 1);
  EXPECT_EQ(h[26], 0) << "no bars: flags E and no bar block";
  EXPECT_EQ(h[title_at], 2);
  EXPECT_EQ(h[title_at + 1], 'A');
  EXPECT_EQ((h[10] << 8 | h[11]), int(title_at + 3)) << "the offset of the field after the title";
  EXPECT_EQ(h[title_at + 3], 3);
  EXPECT_EQ(h[title_at + 4], 'x' ^ 3);
  EXPECT_EQ(h[title_at + 7], 36) << "all 36 colour slots follow";
}

TEST(ProjectHeader, DoesNotApplyTheColoursItCarries) {
  ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\nflags b=8\ntopic 1\ncard 0\n  line \"a\"\n")) << run.error;
  ASSERT_TRUE(run.open());
  run.ctx->colours.user[2][0] = 0x1E;  // what the header will carry for slot 0
  const auto before = run.ctx->colours.slots;
  ASSERT_TRUE(install(run));
  EXPECT_EQ(run.ctx->colours.slots, before);
}

TEST(ProjectHeader, ScriptMistakeOrUncompiledTargetStopsTheBuild) {
  struct Case {
    const char* line;
    int16_t error;
  } cases[] = {
      {"top-bar-script \"{Go|nowhere}\"", project_error::kButtonLayoutError},
      {"top-bar-script \"{|home}\"", project_error::kErrorInButton},
      {"top-bar-script \"{Go|1-9}\"", project_error::kCardNotCompiled},
  };
  for (const Case& c : cases) {
    ProjectRun run;
    ASSERT_TRUE(run.build(std::string("document DEMO\n") + c.line + "\ntitle-bar\ntopic 1\ncard 0\n  line \"a\"\n"))
        << run.error;
    ASSERT_TRUE(run.open());
    EXPECT_FALSE(install(run)) << c.line;
    EXPECT_EQ(run.ctx->last_error, c.error) << c.line;
  }
}

TEST(ProjectHeader, ResourcePathComesFromTheProject) {
  ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\nrespath \"C:\\\\PICS\"\ntopic 1\ncard 0\n  line \"a\"\n")) << run.error;
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(install(run));
  EXPECT_EQ(run.ctx->document->resource_path, "C:\\PICS");
}

}  // namespace
}  // namespace htx
