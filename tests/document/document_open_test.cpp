// Documents made by the builder, opened by the document store: the header
// settings, the directory and its tables come back as they were written.
#include <gtest/gtest.h>

#include "engine/document/card_loading.h"
#include "engine/document/document_directory.h"
#include "engine/document/document_header.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"
#include "engine/document/card_ref.h"
#include "support/document_fixture.h"

namespace htx {
namespace {

using build::Storage;
using test::DocumentRun;
using test::simple_document;
using test::text_card;

TEST(DocumentHeader, EveryOptionalFieldComesBack) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(2, 1);
  plan.flags_b = 0x0596;
  plan.start = {2, 0};
  plan.alt_start = {1, 0};
  plan.help = CardRef{2, 0};
  plan.print_file_name = "OUT.PRN";
  plan.spare_ref1 = CardRef{7, 1};
  plan.spare_ref2 = CardRef{8, 2};
  plan.frame = std::array<uint8_t, 4>{1, 2, 1, 2};
  plan.doc_title_pos = std::array<uint8_t, 2>{3, 1};
  plan.card_title_pos = std::array<uint8_t, 2>{4, 2};
  plan.title_bar = true;
  plan.command_bar = true;
  plan.top_bar = build::Bytes{'T', 'o', 'p'};
  plan.bottom_bar = build::Bytes{'B', 'o', 't'};
  plan.hot_areas.push_back({0, 10, 20, 12, {2, 0}, 0x3B00});
  plan.hot_areas.push_back({24, 0, 5, 40, {}, 0x2D00});
  plan.title = "A Guide";
  plan.skipped_field = "skip me";
  plan.colours = {{3, 0x70, 0x0F, 0x1E}, {28, 0, 0, 0x4F}};
  plan.entries = build::EntryForm::volume_numbers;
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  const DocumentState& doc = run.doc();
  EXPECT_EQ(doc.doc_flags_b, 0x0596);
  EXPECT_EQ(doc.start_ref, (CardRef{2, 0}));
  EXPECT_EQ(doc.alt_start_ref, (CardRef{1, 0}));
  EXPECT_EQ(doc.help_ref, (CardRef{2, 0}));
  EXPECT_EQ(doc.print_file_name, "OUT.PRN");
  EXPECT_EQ(doc.spare_refs[0], (CardRef{7, 1}));
  EXPECT_EQ(doc.spare_refs[1], (CardRef{8, 2}));
  EXPECT_EQ(doc.frame_bytes, (std::array<uint8_t, 4>{1, 2, 1, 2}));
  EXPECT_EQ(doc.doc_title_pos, (std::array<uint8_t, 2>{3, 1}));
  EXPECT_EQ(doc.card_title_pos, (std::array<uint8_t, 2>{4, 2}));
  EXPECT_EQ(doc.top_bar_text[0], 3);
  EXPECT_EQ(doc.top_bar_text[1], 'T');
  EXPECT_EQ(doc.bottom_bar_text[3], 't');
  ASSERT_EQ(doc.hot_area_count, 2);
  EXPECT_EQ(doc.hot_areas[0].last_column, 20);
  EXPECT_EQ(doc.hot_areas[0].command, 12);
  EXPECT_EQ(doc.hot_areas[0].target_topic, 2);
  EXPECT_EQ(doc.hot_areas[0].key, 0x3B00);
  EXPECT_EQ(doc.hot_areas[1].row, 24);
  EXPECT_EQ(doc.document_title, "A Guide");
  EXPECT_EQ(doc.author_colours[0], 2);
  EXPECT_EQ(doc.author_colours[5], 28);
  EXPECT_EQ(doc.author_colours[8], 0x4F);
  EXPECT_EQ(doc.header_bytes % 16, 0);
}

struct GeometryCase {
  const char* name;
  uint16_t flags_b;
  bool title_bar, command_bar, on_top;
  std::array<uint8_t, 4> frame;
  int left, right, above, below, bottom, rows;
};

class WindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WindowGeometry, FollowsBarsFrameAndScrollFlag) {
  const GeometryCase& c = GetParam();
  DocumentRun run;
  build::DocumentPlan plan = simple_document(1, 1);
  plan.flags_b = c.flags_b;
  plan.title_bar = c.title_bar;
  plan.command_bar = c.command_bar;
  plan.command_bar_on_top = c.on_top;
  if (c.frame != std::array<uint8_t, 4>{}) plan.frame = c.frame;
  plan.entries = build::EntryForm::volume_numbers;
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  const DocumentState& d = run.doc();
  EXPECT_EQ(d.text_left, c.left);
  EXPECT_EQ(d.text_right, c.right);
  EXPECT_EQ(d.text_width, c.right - c.left + 1);
  EXPECT_EQ(d.rows_above, c.above);
  EXPECT_EQ(d.rows_below, c.below);
  EXPECT_EQ(d.text_bottom, c.bottom);
  EXPECT_EQ(d.text_rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, WindowGeometry,
    ::testing::Values(GeometryCase{"Bare", 0, false, false, false, {}, 0, 79, 0, 0, 24, 25},
                      GeometryCase{"ScrollAll", 1, false, false, false, {}, 0, 78, 0, 0, 24, 25},
                      GeometryCase{"BothBars", 0, true, true, false, {}, 0, 79, 1, 1, 23, 23},
                      GeometryCase{"CommandBarOnTop", 0, true, true, true, {}, 0, 79, 2, 0, 24, 23},
                      GeometryCase{"OnTopWithoutBar", 0, false, false, true, {}, 0, 79, 1, 0, 24, 24},
                      GeometryCase{"Framed", 0, true, true, false, {1, 2, 1, 2}, 1, 78, 2, 2, 22, 21},
                      GeometryCase{"LeftFrameOnly", 0, false, false, false, {2, 0, 0, 0}, 1, 79, 0, 0, 24, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentDirectory, TwentyTopicsKeepSixteenBlocksAndReadTheRestOnDemand) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(20, 2);
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  DirectoryInfo& dir = *run.doc().directory;
  EXPECT_EQ(dir.topic_count, 20);
  ASSERT_EQ(dir.blocks.size(), 16u);
  int cached = 0;
  for (TopicBlock* b = dir.block_cache; b; b = b->next) {
    EXPECT_EQ(b->topic, ++cached);  // read in directory order
  }
  EXPECT_EQ(cached, 16);
  const uint32_t reads = run.doc().reads_done;
  // Topic 18 is not cached: one read of its block and one of the card.
  ASSERT_NE(locate_card(*run.ctx, 18, 1), 0u);
  EXPECT_EQ(run.doc().reads_done - reads, 2u);
  EXPECT_EQ(dir.block_cache->topic, 18);
  // The least recently used block (topic 16, the last one read) made room.
  int count = 0;
  for (TopicBlock* b = dir.block_cache; b; b = b->next, ++count) EXPECT_NE(b->topic, 16);
  EXPECT_EQ(count, 16);
  // A cached topic costs only the card read.
  const uint32_t before = run.doc().reads_done;
  ASSERT_NE(locate_card(*run.ctx, 3, 0), 0u);
  EXPECT_EQ(run.doc().reads_done - before, 1u);
}

TEST(DocumentDirectory, RecentlyReadTopicStaysAtTheHead) {
  DocumentRun run;
  ASSERT_TRUE(run.build(simple_document(20, 1))) << run.error;
  ASSERT_TRUE(run.open());
  DirectoryInfo& dir = *run.doc().directory;
  ASSERT_NE(locate_card(*run.ctx, 17, 0), 0u);  // A
  ASSERT_NE(locate_card(*run.ctx, 18, 0), 0u);  // B
  ASSERT_NE(locate_card(*run.ctx, 17, 0), 0u);  // A again: no block read
  EXPECT_EQ(dir.block_cache->topic, 17);
  EXPECT_EQ(dir.block_cache->next->topic, 18);
  EXPECT_EQ(dir.block_cache->prev, nullptr);
  EXPECT_EQ(dir.block_cache->next->prev, dir.block_cache);
}

struct SplitCase {
  const char* name;
  int volumes;
  bool short_names;
};

class SplitTableVolumes : public ::testing::TestWithParam<SplitCase> {};

// One topic per volume: entry v of the split table is the last card of v.
TEST_P(SplitTableVolumes, EveryCardIsFoundInItsVolume) {
  const SplitCase& c = GetParam();
  DocumentRun run;
  build::DocumentPlan plan;
  plan.volume_count = c.volumes;
  plan.short_volume_names = c.short_names;
  for (int v = 0; v < c.volumes; ++v) {
    build::TopicPlan topic{int16_t(v + 1), {}};
    for (int k = 0; k < 2; ++k) {
      build::CardPlan card = text_card(uint8_t(k));
      card.volume = v;
      card.sections[0].lines[0] = "Volume " + std::to_string(v);
      topic.cards.push_back(card);
    }
    plan.topics.push_back(topic);
  }
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  const DirectoryInfo& dir = *run.doc().directory;
  ASSERT_EQ(dir.split_count, c.volumes);
  for (int v = 0; v < c.volumes; ++v) EXPECT_EQ(dir.split_table[size_t(v)], (CardRef{int16_t(v + 1), 1}));
  for (int v = 0; v < c.volumes; ++v) {
    SCOPED_TRACE(v);
    ASSERT_NE(locate_card(*run.ctx, v + 1, 1), 0u) << run.ctx->last_error;
    EXPECT_EQ(run.doc().card_volume, v);
    ASSERT_TRUE(read_card_header(*run.ctx));
    ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
    const std::string expected = "Volume " + std::to_string(v);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(run.doc().text_slot[0].data()) + 1, expected.size()),
              expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplitTableVolumes,
                         ::testing::Values(SplitCase{"Inline16", 16, false}, SplitCase{"StoredApart17", 17, false},
                                           SplitCase{"ShortNames", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentVolumes, FoundAsThreeDigitsThenWithoutLeadingZeros) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(1, 1);
  plan.volume_count = 8;
  plan.entries = build::EntryForm::volume_numbers;
  plan.topics[0].cards[0].volume = 7;
  plan.short_volume_names = true;
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.dir().exists("DOC.7"));
  ASSERT_TRUE(run.open());
  EXPECT_NE(locate_card(*run.ctx, 1, 0), 0u);
  EXPECT_EQ(run.doc().card_volume, 7);
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("DOC.7"));

  // The three-digit name wins when both are there.
  run.temp.write("DOC.007", run.temp.read("DOC.7"));
  ASSERT_EQ(open_volume(*run.ctx, 7), 1);
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("DOC.007"));
}

TEST(DocumentVolumes, MissingVolumeGivesCode4) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(1, 1);
  plan.volume_count = 2;
  plan.entries = build::EntryForm::volume_numbers;
  plan.topics[0].cards[0].volume = 1;
  ASSERT_TRUE(run.build(plan)) << run.error;
  std::remove(run.temp.file("DOC.001").c_str());
  ASSERT_TRUE(run.open());
  EXPECT_EQ(locate_card(*run.ctx, 1, 0), 0u);
  EXPECT_EQ(run.ctx->last_error, 4);
  // The message names the volume as the document was made, not the short
  // form tried after it.
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("DOC.001"));
}

TEST(DocumentVolumes, OpenVolumeNamesTheVolumeAfterTheDocument) {
  DocumentRun run;
  ASSERT_TRUE(run.build(simple_document(1, 1)));
  ASSERT_TRUE(run.open());
  run.doc().document_name = "C:\\BOOK\\GUIDE.HTX";
  EXPECT_EQ(open_volume(*run.ctx, 12), 0);
  EXPECT_EQ(run.ctx->last_error, 4);
  EXPECT_EQ(run.ctx->current_file_name, "C:\\BOOK\\GUIDE.012");  // both tried; the usual form named
  EXPECT_EQ(open_volume(*run.ctx, 0), 1);
  EXPECT_EQ(run.ctx->current_file_name, "C:\\BOOK\\GUIDE.HTX");
}

TEST(DocumentVolumes, TwoDirectoriesFromTheIniFile) {
  DocumentRun run;
  build::DocumentPlan plan;
  plan.entries = build::EntryForm::volume_numbers;
  plan.volume_count = 4;
  plan.two_dirs = std::array<uint16_t, 2>{2, 3};
  plan.ini_main = run.dos_path("VOLS");
  for (int v = 0; v < 4; ++v) {
    build::TopicPlan topic{int16_t(v + 1), {text_card(0)}};
    topic.cards[0].volume = v;
    plan.topics.push_back(topic);
  }
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.dir().exists("VOLS/DOC.001"));
  ASSERT_TRUE(run.dir().exists("VOLS/DOC.002"));
  ASSERT_TRUE(run.dir().exists("DOC.003"));
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  const DirectoryInfo& dir = *run.doc().directory;
  EXPECT_EQ(dir.volume_dirs[0].directory, run.dos_path("VOLS") + "\\");
  EXPECT_EQ(dir.volume_dirs[0].limit, 2);
  EXPECT_EQ(dir.volume_dirs[1].limit, 3);
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_NE(locate_card(*run.ctx, v + 1, 0), 0u) << run.ctx->last_error;
    EXPECT_EQ(run.doc().card_volume, v);
  }
}

TEST(DocumentVolumes, WithoutIniBothDirectoriesAreTheDocumentsOwn) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(1, 1);
  plan.entries = build::EntryForm::volume_numbers;
  plan.two_dirs = std::array<uint16_t, 2>{5, 9};
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  const DirectoryInfo& dir = *run.doc().directory;
  EXPECT_EQ(dir.volume_dirs[0].directory, run.dos_path("") + "\\");
  EXPECT_EQ(dir.volume_dirs[1].directory, dir.volume_dirs[0].directory);
}

class AppendedDocument : public ::testing::TestWithParam<build::EntryForm> {};

TEST_P(AppendedDocument, OffsetsAreTakenFromTheDocumentStart) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(3, 2);
  plan.entries = GetParam();
  plan.program = build::Bytes(3000, 0x4D);
  build::ActionBlockPlan block;
  block.lists.push_back({CardRef{1, 0}, true, {1, 0, 3}});
  plan.action_blocks.push_back(block);
  ASSERT_TRUE(run.build(plan)) << run.error;
  EXPECT_EQ(run.built.base_offset, 3000u);
  const auto& bytes = run.built.main;
  EXPECT_EQ(bytes[bytes.size() - 16], 0xEC);
  EXPECT_EQ(bytes[bytes.size() - 5], 0xB8);  // 3000 = 0x000BB8
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  EXPECT_EQ(run.doc().base_offset, 3000u);
  EXPECT_EQ(run.doc().action_block_count, 1);
  for (int t = 1; t <= 3; ++t) {
    ASSERT_NE(locate_card(*run.ctx, t, 1), 0u);
    ASSERT_TRUE(read_card_header(*run.ctx));
    ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
    EXPECT_EQ(run.doc().text_slot[0][1], 'L');
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, AppendedDocument,
                         ::testing::Values(build::EntryForm::split_table, build::EntryForm::volume_numbers));

TEST(DocumentTables, ActionAndFieldTablesAreDecoded) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(2, 1);
  plan.entries = build::EntryForm::volume_numbers;
  plan.volume_count = 2;
  plan.field_table_volume = 1;
  build::ActionBlockPlan first, second;
  first.lists.push_back({CardRef{1, 0}, true, {4, 0, 6, 0, 2, 0}});
  first.lists.push_back({CardRef{1, 5}, false, {}});
  second.volume = 1;
  second.storage = Storage::xor_chain;
  second.lists.push_back({CardRef{300, 2}, true, {36, 0, 3}});
  plan.action_blocks = {first, second};
  build::FieldBlockPlan fields;
  fields.fields.push_back({1, 0, 0, 1, 10, 0, {}});
  fields.fields.push_back({4, 10, 0, 2, 5, 0, {}});
  plan.field_blocks.push_back(fields);
  plan.field_record_count = 3;
  plan.field_record_size = 80;
  plan.third_locator = std::array<uint32_t, 3>{1, 0x1234, 0x56};
  plan.reserved = 0xCAFEF00D;
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  const DocumentState& doc = run.doc();
  const DirectoryInfo& dir = *doc.directory;
  EXPECT_EQ(dir.reserved, 0xCAFEF00Du);
  EXPECT_EQ(dir.dir_flags, kFlagFActionBlocks | kFlagFFields | kFlagFThird);
  EXPECT_EQ(dir.third_locator.volume, 1);
  EXPECT_EQ(dir.third_locator.offset, 0x1234u);
  EXPECT_EQ(dir.third_locator.length, 0x56u);
  ASSERT_EQ(doc.action_block_count, 2);
  EXPECT_EQ(doc.action_blocks[0].volume, 0);
  EXPECT_EQ(doc.action_blocks[0].last_key, (CardRef{1, 5}));
  EXPECT_EQ(doc.action_blocks[0].stored_size, 1 + 13 + 7);  // encoding byte, two lists
  EXPECT_EQ(doc.action_blocks[1].volume, 1);
  EXPECT_EQ(doc.action_blocks[1].last_key, (CardRef{300, 2}));
  ASSERT_EQ(doc.field_block_count, 1);
  EXPECT_EQ(doc.field_record_count, 3);
  EXPECT_EQ(doc.field_record_size, 80);
  EXPECT_EQ(doc.field_table[0].last_field, 4);
  EXPECT_EQ(doc.field_table[0].decoded_size, 26);
  EXPECT_EQ(doc.field_table[0].stored_size, 27);
}

TEST(DocumentTables, HelpCardWithOneFileStillFindsItsCards) {
  // Header flags C not 0 means no split table: 3-byte entries then point
  // into the main document.
  DocumentRun run;
  build::DocumentPlan plan = simple_document(2, 2);
  plan.help = CardRef{2, 1};
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  EXPECT_TRUE(run.doc().directory->split_table.empty());
  EXPECT_NE(locate_card(*run.ctx, 2, 1), 0u);
  EXPECT_EQ(run.doc().card_volume, 0);
}

}  // namespace
}  // namespace htx

namespace htx {
namespace {

TEST(DocumentDirectory, LongHeaderPutsTheDirectoryBeyondTheFirstKilobyte) {
  for (size_t padding : {0u, 60u, 200u}) {
    SCOPED_TRACE(padding);
    test::DocumentRun run;
    build::DocumentPlan plan = test::simple_document(40, 2);
    plan.header_padding_paragraphs = padding;
    ASSERT_TRUE(run.build(plan)) << run.error;
    ASSERT_TRUE(run.open()) << run.ctx->last_error;
    EXPECT_EQ(run.doc().directory->topic_count, 40);
    EXPECT_EQ(run.doc().directory->topic_numbers[39], 40);
    EXPECT_NE(locate_card(*run.ctx, 40, 1), 0u);
  }
}

TEST(ResourceFiles, FoundInPlaceThenOnTheResourcePath) {
  test::DocumentRun run;
  ASSERT_TRUE(run.build(test::simple_document(1, 1)));
  ASSERT_TRUE(run.open());
  run.temp.make_dir("PICS");
  run.temp.make_dir("MORE");
  run.temp.write("MORE/LOGO.PCX", "x");
  run.temp.write("HERE.PCX", "x");
  run.doc().resource_path = run.dos_path("PICS") + ";" + run.dos_path("MORE");
  run.ctx->current_file_name = run.dos_path("HERE.PCX");
  EXPECT_EQ(find_resource_file(*run.ctx), 1);
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("HERE.PCX"));
  run.ctx->current_file_name = "LOGO.PCX";
  EXPECT_EQ(find_resource_file(*run.ctx), 1);
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("MORE") + "\\LOGO.PCX");
  run.ctx->current_file_name = "NONE.PCX";
  EXPECT_EQ(find_resource_file(*run.ctx), 0);
}

// With two volume directories the first one is looked in before the
// resource path; a path too long for DOS is never made.
TEST(ResourceFiles, VolumeDirectoryComesBeforeTheResourcePath) {
  test::DocumentRun run;
  build::DocumentPlan plan = test::simple_document(1, 1);
  plan.entries = build::EntryForm::volume_numbers;
  plan.two_dirs = std::array<uint16_t, 2>{1, 2};
  plan.ini_main = run.dos_path("VOLS");
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  const std::string deep = std::string(200, 'D') + "\\" + std::string(40, 'F');
  const std::string deep_linux = std::string(200, 'D') + "/" + std::string(40, 'F');
  for (const char* dir : {"VOLS", "MORE"}) {
    run.temp.write(std::string(dir) + "/LOGO.PCX", "x");
    run.temp.write(std::string(dir) + "/" + deep_linux, "x");
  }
  run.temp.write("MORE/ANIM.FLI", "x");
  run.doc().resource_path = run.dos_path("MORE");
  ASSERT_GE(run.dos_path("VOLS").size() + 1 + deep.size(), size_t(kPathBytes));
  struct Case {
    std::string name;
    int found;
    std::string path;
  };
  const Case cases[] = {{"LOGO.PCX", 1, run.dos_path("VOLS") + "\\LOGO.PCX"},
                        {"ANIM.FLI", 1, run.dos_path("MORE") + "\\ANIM.FLI"},
                        {"NONE.PCX", 0, "NONE.PCX"},
                        {deep, 0, deep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.ctx->current_file_name = c.name;
    EXPECT_EQ(find_resource_file(*run.ctx), c.found);
    EXPECT_EQ(run.ctx->current_file_name, c.path);
  }
}

TEST(CardRefs, ValidTopicsRunFrom1To9999) {
  struct Case {
    uint8_t bytes[3];
    bool valid;
  };
  const Case cases[] = {{{0, 0, 0}, false},    {{0, 1, 0}, true},      {{0x27, 0x0F, 0xFF}, true},
                        {{0x27, 0x10, 0}, false}, {{0x80, 0x01, 0}, false}, {{0xFF, 0xFF, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(decode_card_ref(c.bytes).valid(), c.valid) << int(c.bytes[0]) << " " << int(c.bytes[1]);
}

}  // namespace
}  // namespace htx

namespace htx {
namespace {

TEST(DocumentVolumes, NamesResolveWhateverTheirCaseOnDisk) {
  test::DocumentRun run;
  ASSERT_TRUE(run.build(test::second_card_in_a_volume())) << run.error;
  std::rename(run.temp.file("DOC.HTX").c_str(), run.temp.file("doc.htx").c_str());
  std::rename(run.temp.file("DOC.001").c_str(), run.temp.file("Doc.001").c_str());
  ASSERT_TRUE(run.open()) << run.ctx->last_error;  // opened as ...\DOC.HTX
  EXPECT_NE(locate_card(*run.ctx, 1, 1), 0u) << run.ctx->last_error;
  EXPECT_EQ(run.doc().card_volume, 1);
}

}  // namespace
}  // namespace htx
