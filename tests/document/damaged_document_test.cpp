// Damaged documents are refused with the system's codes and are never read
// outside a buffer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "support/document_fixture.h"
#include "tools/builder/document_writer.h"

namespace htx {
namespace {

using test::DocumentRun;

// Three topics, an action-block table and a field table.
build::DocumentPlan sample_plan() {
  build::DocumentPlan plan = test::simple_document(3, 2);
  plan.action_blocks.push_back({0, build::Storage::plain, {{CardRef{1, 0}, true, {1, 0, 3}}}});
  build::FieldBlockPlan fields;
  fields.fields.push_back({1, 0, 0, 1, 10, 0, {}});
  plan.field_blocks.push_back(fields);
  return plan;
}

build::BuiltDocument sample(build::DocumentPlan plan = sample_plan()) {
  build::BuiltDocument built;
  std::string error;
  EXPECT_TRUE(build::build_document(plan, built, error)) << error;
  return built;
}

size_t header_length(const build::Bytes& b) { return size_t(b[3]) * 16; }

void put24(build::Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 16);
  b[at + 1] = uint8_t(v >> 8);
  b[at + 2] = uint8_t(v);
}

struct DamageCase {
  const char* name;
  std::function<void(build::Bytes&)> damage;
  int16_t code;
};

class DamagedDocument : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDocument, IsRefusedWithItsCode) {
  build::Bytes bytes = sample().main;
  GetParam().damage(bytes);
  DocumentRun run;
  EXPECT_FALSE(run.open_bytes(bytes));
  EXPECT_EQ(run.ctx->last_error, GetParam().code);
}

const DamageCase kDamages[] = {
    {"WrongMagic", [](build::Bytes& b) { b[0] = 0xED; }, 8},
    {"Version20", [](build::Bytes& b) { b[1] = 0x20; }, 8},
    {"KindNotE9", [](build::Bytes& b) { b[2] = 0xE8; }, 8},
    {"ScrambledHeader", [](build::Bytes& b) { b[4] = 1; }, 8},
    {"ScrambleByteTwo", [](build::Bytes& b) { b[4] = 2; }, 8},
    {"FlagsABit1", [](build::Bytes& b) { b[9] |= 0x02; }, 8},
    {"HeaderLengthZero", [](build::Bytes& b) { b[3] = 0; }, 8},
    {"HeaderTooShortForItsFields", [](build::Bytes& b) { b[3] = 1; }, 8},
    {"TitleLongerThan40",
     [](build::Bytes& b) {
       // The title's length byte follows the fixed part and bar flags E.
       b[25] = 41;
     },
     8},
    {"ShorterThan256", [](build::Bytes& b) { b.resize(255); }, 15},
    {"TooManyTopics", [](build::Bytes& b) { b[header_length(b)] = 0x27, b[header_length(b) + 1] = 0x10; }, 8},
    {"BlockOffsetsBeyondTheFile", [](build::Bytes& b) { put24(b, header_length(b) + 11, 0xFFFF00); }, 5},
    {"BlocksEndBeyondTheFile", [](build::Bytes& b) { put24(b, header_length(b) + 17, 0xFFFF00); }, 8},
    {"TopicBlockTooLong",
     [](build::Bytes& b) {
       const size_t dir = header_length(b);
       put24(b, dir + 17, (uint32_t(b[dir + 17]) << 16 | b[dir + 18] << 8 | b[dir + 19]) + 2000);
       b.resize(b.size() + 4000, 0);
     },
     8},
    {"ActionTableBeyondTheFile", [](build::Bytes& b) { put24(b, header_length(b) + 72, 0xFFFF00); }, 5},
    {"ActionTableLongerThanTheWorkBuffer", [](build::Bytes& b) { put24(b, header_length(b) + 75, 0x4000); }, 8},
    {"ActionTableCountBeyondItsLength",
     [](build::Bytes& b) {
       const size_t dir = header_length(b);
       const size_t table = size_t(b[dir + 72]) << 16 | b[dir + 73] << 8 | b[dir + 74];
       b[table] = 0x10;
     },
     8},
    {"FieldTableInAMissingVolume", [](build::Bytes& b) { b[header_length(b) + 79] = 5; }, 4},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDocument, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedDocument, VersionsFrom21UpAreAccepted) {
  for (uint8_t version : {uint8_t(0x21), uint8_t(0x7F), uint8_t(0xFF)}) {
    build::Bytes bytes = sample().main;
    bytes[1] = version;
    DocumentRun run;
    EXPECT_TRUE(run.open_bytes(bytes)) << int(version);
  }
}

TEST(DamagedDocument, MissingFileGivesCode4WithItsName) {
  DocumentRun run;
  ASSERT_TRUE(create_document_state(*run.ctx, kReaderMode));
  EXPECT_FALSE(open_document(*run.ctx, run.dos_path("NONE.HTX")));
  EXPECT_EQ(run.ctx->last_error, 4);
  EXPECT_EQ(run.ctx->current_file_name, run.dos_path("NONE.HTX"));
}

// A name longer than a DOS path is not found, even when the part that fits
// names a document: cutting it short would open another file.
TEST(DamagedDocument, NameTooLongForAPathIsNotFound) {
  DocumentRun run;
  const std::string dir = run.dos_path("");
  ASSERT_LT(dir.size() + 1, size_t(kPathBytes - 1));
  const std::string fits(size_t(kPathBytes - 1) - dir.size() - 1, 'A');
  ASSERT_LE(fits.size(), 255u);
  const build::Bytes bytes = sample().main;
  run.temp.write(fits, std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(create_document_state(*run.ctx, kReaderMode));
  ASSERT_TRUE(open_document(*run.ctx, dir + "\\" + fits));  // the file is a document
  close_document(*run.ctx);
  ASSERT_TRUE(create_document_state(*run.ctx, kReaderMode));
  for (uint32_t base : {0u, 16u}) {
    SCOPED_TRACE(base);
    run.ctx->last_error = 0;
    EXPECT_FALSE(open_document(*run.ctx, dir + "\\" + fits + ".HTX", base));
    EXPECT_EQ(run.ctx->last_error, 4);
    EXPECT_EQ(run.doc().doc_handle, -1);
    EXPECT_EQ(run.ctx->current_file_name.size(), size_t(kPathBytes - 1));
  }
}

// Cut anywhere, a document either opens (the cut fell in what opening does
// not read) or fails with a code; its cards then locate or fail cleanly.
TEST(DamagedDocument, TruncatedAnywhereFailsCleanly) {
  build::DocumentPlan plan = test::simple_document(18, 3);
  plan.action_blocks.push_back({0, build::Storage::plain, {{CardRef{1, 0}, true, {1, 0, 3}}}});
  const build::Bytes whole = sample(plan).main;
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    SCOPED_TRACE(cut);
    DocumentRun run;
    const build::Bytes bytes(whole.begin(), whole.begin() + long(cut));
    if (!run.open_bytes(bytes)) {
      EXPECT_TRUE(run.ctx->last_error == 15 || run.ctx->last_error == 5 || run.ctx->last_error == 8)
          << run.ctx->last_error;
      continue;
    }
    for (int t = 1; t <= 18; ++t)
      for (int c = 0; c < 3; ++c) {
        run.ctx->last_error = 0;
        if (locate_card(*run.ctx, t, c) && read_card_header(*run.ctx)) open_at_line(*run.ctx, 0, 0);
        EXPECT_TRUE(run.ctx->last_error == 0 || run.ctx->last_error == 5 || run.ctx->last_error == 8);
      }
  }
}

TEST(DocumentState, AllocationFailureGivesCode1AndNoState) {
  DocumentRun run;
  struct Case {
    const char* name;
    size_t limit;
  };
  const Case cases[] = {{"NoRoomForTheRecord", 100},
                        {"NoRoomForTheSecondSlot", sizeof(DocumentState) + kTextSlotBytes + 100},
                        {"NoRoomForTheDirectory", sizeof(DocumentState) + 2 * kTextSlotBytes + 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.ctx->last_error = 0;
    EXPECT_FALSE(create_document_state(*run.ctx, kReaderMode, c.limit));
    EXPECT_EQ(run.ctx->last_error, 1);
    EXPECT_EQ(run.ctx->document, nullptr);
  }
  ASSERT_TRUE(create_document_state(*run.ctx, kSimulatorMode, sizeof(DocumentState) + 2 * kTextSlotBytes));
  EXPECT_EQ(run.ctx->document->directory, nullptr);
  EXPECT_EQ(run.ctx->document->reader_mode, 0);
  EXPECT_EQ(run.ctx->document->history_top, -1);
  EXPECT_EQ(run.ctx->document->doc_handle, -1);
  EXPECT_EQ(run.ctx->document->card_file_handle, -1);
}

TEST(DocumentState, TopicTablesThatDoNotFitGiveCode1) {
  DocumentRun run;
  ASSERT_TRUE(run.build(test::simple_document(20, 1)));
  const size_t fixed = sizeof(DocumentState) + 2 * kTextSlotBytes + sizeof(DirectoryInfo);
  ASSERT_TRUE(create_document_state(*run.ctx, kReaderMode, fixed + 2 * sizeof(TopicBlock)));
  EXPECT_FALSE(run.open());
  EXPECT_EQ(run.ctx->last_error, 1);
}

TEST(DocumentState, MemoryHeldAfterOpeningDoesNotGrowWithCards) {
  size_t held[2];
  int i = 0;
  for (int cards : {1, 200}) {
    DocumentRun run;
    ASSERT_TRUE(run.build(test::simple_document(30, cards))) << run.error;
    ASSERT_TRUE(run.open());
    held[i++] = run.doc().memory.held();
  }
  EXPECT_EQ(held[0], held[1]);
}

}  // namespace
}  // namespace htx
