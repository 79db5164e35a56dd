// Card loading: from a card address to the record in work_buffer, the
// current-card fields and the text section in a slot.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "support/document_fixture.h"

namespace htx {
namespace {

using build::Storage;
using test::DocumentRun;
using test::text_card;

std::string slot_line(const DocumentState& doc, int slot, int nth) {
  const uint8_t* p = doc.text_slot[size_t(slot)].data();
  size_t i = 0;
  for (int k = 0; k < nth; ++k) i += 1 + p[i];
  return std::string(reinterpret_cast<const char*>(p + i + 1), p[i]);
}

// A document of one topic with the given cards.
bool open_cards(DocumentRun& run, std::vector<build::CardPlan> cards,
                build::EntryForm entries = build::EntryForm::split_table) {
  build::DocumentPlan plan;
  plan.entries = entries;
  plan.topics.push_back({1, std::move(cards)});
  return run.build(plan) && run.open();
}

TEST(CardDirectory, EntryIndexCountsTheCardsBelow) {
  struct Case {
    std::vector<uint8_t> cards;
    uint8_t wanted;
  };
  const Case cases[] = {{{0}, 0}, {{0, 3, 9}, 9}, {{5, 8, 200, 255}, 255}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8}};
  for (const Case& c : cases) {
    DocumentRun run;
    std::vector<build::CardPlan> cards;
    for (uint8_t index : c.cards) {
      build::CardPlan card = text_card(index);
      card.sections[0].lines[0] = "Card " + std::to_string(index);
      cards.push_back(card);
    }
    ASSERT_TRUE(open_cards(run, cards)) << run.error;
    ASSERT_NE(locate_card(*run.ctx, 1, c.wanted), 0u);
    ASSERT_TRUE(read_card_header(*run.ctx));
    ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
    EXPECT_EQ(slot_line(run.doc(), 0, 0), "Card " + std::to_string(c.wanted));
  }
}

TEST(CardDirectory, MissingCardsAndTopicsFailWithoutACode) {
  DocumentRun run;
  ASSERT_TRUE(open_cards(run, {text_card(0), text_card(3)}));
  struct Case {
    int topic, card;
  };
  for (Case c : {Case{1, 1}, Case{1, 255}, Case{2, 0}, Case{0, 0}, Case{10000, 0}, Case{-1, 0}}) {
    run.ctx->last_error = 0;
    EXPECT_EQ(locate_card(*run.ctx, c.topic, c.card), 0u) << c.topic << " " << c.card;
    EXPECT_EQ(run.ctx->last_error, 0);
  }
}

TEST(CardDirectory, LocatingLeavesTheCurrentCardAlone) {
  DocumentRun run;
  ASSERT_TRUE(open_cards(run, {text_card(0), text_card(1)}));
  run.doc().current_topic = 7;
  run.doc().current_card = 3;
  ASSERT_NE(locate_card(*run.ctx, 1, 1), 0u);
  EXPECT_EQ(run.doc().current_topic, 7);
  EXPECT_EQ(run.doc().current_card, 3);
}

TEST(CardRecord, FiveHundredTwelveBytesNeedOneReadAndOneMoreNeedsTwo) {
  // Record header length = 4 + 2 (H) + 1 (line count) + 4 (section entry) +
  // padding.
  for (size_t length : {511u, 512u, 513u, 4000u}) {
    SCOPED_TRACE(length);
    DocumentRun run;
    build::CardPlan card = text_card(0);
    card.wide_header_length = true;
    card.header_padding = length - 11;
    ASSERT_TRUE(open_cards(run, {card})) << run.error;
    const uint32_t before = run.doc().reads_done;
    const uint32_t pos = locate_card(*run.ctx, 1, 0);
    ASSERT_NE(pos, 0u);
    EXPECT_EQ(run.doc().reads_done - before, length > 512 ? 2u : 1u);
    EXPECT_EQ(run.doc().card_record_length, length);
    ASSERT_TRUE(read_card_header(*run.ctx));
    EXPECT_EQ(run.doc().section_pos[0], pos);
    ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
    EXPECT_EQ(slot_line(run.doc(), 0, 2), "Line 2");
  }
}

TEST(CardRecord, PrologueReferencesAndXoredTitle) {
  DocumentRun run;
  build::CardPlan card = text_card(0);
  card.origin = CardRef{1, 1};
  card.exit_event = CardRef{9999, 255};
  card.prev = CardRef{2, 7};
  card.title = std::string(64, 'T');
  card.scroll = true;
  ASSERT_TRUE(open_cards(run, {card})) << run.error;
  // The title bytes are stored XOR-ed with the length byte (40h).
  const auto& bytes = run.built.main;
  const std::string stored(64, char('T' ^ 0x40));
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end());
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  const DocumentState& doc = run.doc();
  EXPECT_EQ(doc.card_type, 1);
  EXPECT_EQ(std::string(doc.card_title), std::string(64, 'T'));
  EXPECT_EQ(doc.origin_ref, (CardRef{1, 1}));
  EXPECT_EQ(doc.more_ref, CardRef{});
  EXPECT_EQ(doc.exit_event_ref, (CardRef{9999, 255}));
  EXPECT_TRUE(doc.exit_event_ref.valid());
  EXPECT_EQ(doc.prev_ref, (CardRef{2, 7}));
  EXPECT_TRUE(doc.card_flags & kCardScrolls);
  EXPECT_EQ(doc.line_count, 3);
}

TEST(CardRecord, OtherCardTypesKeepTheirTitleAsStored) {
  DocumentRun run;
  build::CardPlan card = text_card(0);
  card.type = 3;
  card.title = "Plain";
  ASSERT_TRUE(open_cards(run, {card})) << run.error;
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  EXPECT_EQ(run.doc().card_type, 3);
  EXPECT_STREQ(run.doc().card_title, "Plain");
}

TEST(CardRecord, PictureCardIsLocatedAtPositionOne) {
  DocumentRun run;
  build::CardPlan card;
  card.index = 4;
  card.type = 2;
  card.title = "Picture";
  card.more = CardRef{1, 0};
  card.action_records = {41, 0, 3};
  ASSERT_TRUE(open_cards(run, {text_card(0), card})) << run.error;
  EXPECT_EQ(locate_card(*run.ctx, 1, 4), 1u);
  const uint8_t* r = run.ctx->buffers.work_buffer.data();
  EXPECT_EQ(r[1], 2);
  EXPECT_EQ(r[4], 1);  // has content
  EXPECT_EQ(run.doc().card_record_length, 8 + 3 + 8 + 3);
  ASSERT_TRUE(read_card_header(*run.ctx));
  EXPECT_EQ(run.doc().card_type, 2);
  // Its prologue is read from the content, the title without the XOR.
  EXPECT_EQ(read_card_refs(*run.ctx, r + 8, run.doc().card_record_length - 8), 3 + 8);
  EXPECT_EQ(run.doc().more_ref, (CardRef{1, 0}));
  EXPECT_STREQ(run.doc().card_title, "Picture");
}

TEST(CardRecord, RecordNotStartingWithTheMarkIsNotACard) {
  DocumentRun run;
  ASSERT_TRUE(open_cards(run, {text_card(0)}));
  // Find the record (the first EC 01 after the topic blocks) and spoil it.
  auto bytes = run.built.main;
  const uint32_t pos = locate_card(*run.ctx, 1, 0);
  ASSERT_NE(pos, 0u);
  const size_t record = pos - run.doc().card_record_length;
  ASSERT_EQ(bytes[record], 0xEC);
  bytes[record] = 0xED;
  DocumentRun damaged;
  ASSERT_TRUE(damaged.open_bytes(bytes));
  EXPECT_EQ(locate_card(*damaged.ctx, 1, 0), 0u);
  EXPECT_EQ(damaged.ctx->last_error, 0);
}

TEST(Sections, EveryStorageMethodDecodesToTheText) {
  for (Storage storage : {Storage::plain, Storage::xor_chain, Storage::compressed}) {
    DocumentRun run;
    build::CardPlan card = text_card(0, 0, storage);
    for (int i = 0; i < 40; ++i) card.sections[0].lines.push_back("The same words again and again " + std::to_string(i));
    ASSERT_TRUE(open_cards(run, {card})) << run.error;
    ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
    ASSERT_TRUE(read_card_header(*run.ctx));
    ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
    const uint8_t method[] = {0, 1, 16};
    EXPECT_EQ(run.doc().section_method[0], method[int(storage)]);
    EXPECT_EQ(slot_line(run.doc(), 0, 39), "The same words again and again 39");
  }
}

TEST(Sections, XorChainUndoesFromTheLastByteDown) {
  DocumentRun run;
  build::CardPlan card = text_card(0);
  ASSERT_TRUE(open_cards(run, {card}));
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  DocumentState& doc = run.doc();
  doc.section_method[0] = 1;
  doc.section_size[0] = 3;
  const uint8_t stored[] = {0x41, 0x03, 0x42};
  std::memcpy(run.ctx->buffers.work_buffer.data(), stored, 3);
  ASSERT_EQ(decode_section(*run.ctx, 0, 0, 1), 1);
  EXPECT_EQ(doc.text_slot[1][0], 0x41);
  EXPECT_EQ(doc.text_slot[1][1], 0x42);
  EXPECT_EQ(doc.text_slot[1][2], 0x41);
  EXPECT_EQ(doc.slot_length[1], 3);
}

TEST(Sections, LinesMapToSectionsAndSlots) {
  DocumentRun run;
  build::CardPlan card = text_card(0, 4);
  build::SectionPlan second, third;
  second.storage = Storage::xor_chain;
  third.plain_method = 7;
  for (int i = 4; i < 10; ++i) second.lines.push_back("Line " + std::to_string(i));
  for (int i = 10; i < 12; ++i) third.lines.push_back("Line " + std::to_string(i));
  card.sections.push_back(second);
  card.sections.push_back(third);
  card.labels = {{3, 5}, {1, 11}};
  ASSERT_TRUE(open_cards(run, {card})) << run.error;
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  DocumentState& doc = run.doc();
  ASSERT_EQ(doc.section_count, 3);
  EXPECT_EQ(doc.section_method[2], 7);
  EXPECT_EQ(doc.line_count, 12);
  struct {
    int line, section;
  } lines[] = {{0, 0}, {3, 0}, {4, 1}, {9, 1}, {10, 2}, {11, 2}, {12, kNone}, {-1, kNone}};
  for (auto c : lines) EXPECT_EQ(section_of_line(doc, c.line), c.section) << c.line;

  // Label 3 names line 5, in the second section.
  ASSERT_EQ(open_at_line(*run.ctx, 0, 3), 1);
  EXPECT_EQ(doc.top_line, 5);
  EXPECT_EQ(doc.slot_section[0], 1);
  EXPECT_EQ(slot_line(doc, 0, 1), "Line 5");
  EXPECT_EQ(slot_of_line(doc, 4), 0);
  EXPECT_EQ(slot_of_line(doc, 9), 0);
  EXPECT_EQ(slot_of_line(doc, 3), kNone);
  EXPECT_EQ(slot_of_line(doc, 10), kNone);

  // The drawing code brings the neighbouring section into slot 1.
  ASSERT_EQ(load_section(*run.ctx, 2), 1);
  ASSERT_EQ(decode_section(*run.ctx, 0, 2, 1), 1);
  EXPECT_EQ(slot_of_line(doc, 11), 1);
  EXPECT_EQ(slot_line(doc, 1, 1), "Line 11");

  // A label the card does not have, and a start line at line_count, start at 0.
  ASSERT_EQ(open_at_line(*run.ctx, 0, 9), 1);
  EXPECT_EQ(doc.top_line, 0);
  EXPECT_EQ(doc.slot_section[1], -1);
  ASSERT_EQ(open_at_line(*run.ctx, 12, 0), 1);
  EXPECT_EQ(doc.top_line, 0);
  ASSERT_EQ(open_at_line(*run.ctx, 11, 0), 1);
  EXPECT_EQ(doc.top_line, 11);
  EXPECT_EQ(doc.slot_section[0], 2);
  // Label 1 is line 11.
  ASSERT_EQ(open_at_line(*run.ctx, 0, 1), 1);
  EXPECT_EQ(doc.top_line, 11);
}

TEST(Sections, WideFieldsAndManyLines) {
  DocumentRun run;
  build::CardPlan card = text_card(0, 200);
  build::SectionPlan more;
  for (int i = 0; i < 200; ++i) more.lines.push_back("x");
  card.sections.push_back(more);
  card.section_count_field = true;
  ASSERT_TRUE(open_cards(run, {card})) << run.error;
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  EXPECT_TRUE(run.doc().card_flags & kCardWideLineCount);
  EXPECT_EQ(run.doc().line_count, 400);
  ASSERT_EQ(open_at_line(*run.ctx, 399, 0), 1);
  EXPECT_EQ(run.doc().slot_section[0], 1);
}

TEST(Sections, VolumeFileStaysOpenForTheNextCardAndIsClosedWhenLeft) {
  DocumentRun run;
  build::DocumentPlan plan;
  plan.entries = build::EntryForm::volume_numbers;
  plan.volume_count = 3;
  build::TopicPlan topic{1, {text_card(0), text_card(1), text_card(2)}};
  topic.cards[1].volume = 1;
  topic.cards[2].volume = 2;
  plan.topics.push_back(topic);
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  DocumentState& doc = run.doc();
  ASSERT_NE(locate_card(*run.ctx, 1, 1), 0u);
  const int volume_handle = doc.card_file_handle;
  EXPECT_NE(volume_handle, doc.doc_handle);
  ASSERT_NE(locate_card(*run.ctx, 1, 1), 0u);
  EXPECT_EQ(doc.card_file_handle, volume_handle);  // reused, not reopened
  ASSERT_TRUE(read_card_header(*run.ctx));
  ASSERT_EQ(open_at_line(*run.ctx, 0, 0), 1);
  ASSERT_NE(locate_card(*run.ctx, 1, 2), 0u);
  EXPECT_EQ(doc.card_volume, 2);
  EXPECT_EQ(run.dos->open_handle_count(), 2);  // the document and volume 2
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  EXPECT_EQ(doc.card_file_handle, doc.doc_handle);
  EXPECT_EQ(doc.card_volume, 0);
  EXPECT_EQ(run.dos->open_handle_count(), 1);  // leaving the volume closed it
}

TEST(Sections, VolumeOpenedForACardThatFailsIsClosedAgain) {
  DocumentRun run;
  build::DocumentPlan plan;
  plan.entries = build::EntryForm::volume_numbers;
  plan.volume_count = 2;
  build::TopicPlan topic{1, {text_card(0), text_card(1)}};
  topic.cards[1].volume = 1;
  plan.topics.push_back(topic);
  ASSERT_TRUE(run.build(plan)) << run.error;
  // Spoil the record's mark in the volume.
  std::string volume = run.temp.read("DOC.001");
  ASSERT_EQ(uint8_t(volume[0]), 0xEC);
  volume[0] = 0;
  run.temp.write("DOC.001", volume);
  ASSERT_TRUE(run.open());
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  EXPECT_EQ(locate_card(*run.ctx, 1, 1), 0u);
  EXPECT_EQ(run.ctx->last_error, 0);
  EXPECT_EQ(run.dos->open_handle_count(), 1);
  EXPECT_EQ(run.doc().card_file_handle, run.doc().doc_handle);
}

}  // namespace
}  // namespace htx

namespace htx {
namespace {

// Card records whose own fields are damaged: locating fails or the header
// is refused with 8, and nothing is read past the record.
TEST(DamagedCardRecord, FieldsBeyondTheLimitsAreRefused) {
  struct Case {
    const char* name;
    size_t at;      // byte of the record to change
    uint8_t value;
    bool locates;   // locate_card still finds the record
  };
  // Record: EC 01, flags, H (2 bytes), line count, title length and "Ti",
  // section count, one section entry.
  const Case cases[] = {
      {"TitleLongerThan64", 7, 65, true},
      {"NoSections", 10, 0, true},
      {"MoreThan128Sections", 10, 129, true},
      {"HeaderEndsInsideItsFields", 5, 9, true},
      {"RecordLongerThan12288", 4, 0x31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentRun run;
    build::CardPlan card = test::text_card(0);
    card.title = "Ti";
    card.wide_header_length = true;
    card.section_count_field = true;
    build::DocumentPlan plan;
    plan.topics.push_back({1, {card}});
    ASSERT_TRUE(run.build(plan)) << run.error;
    ASSERT_TRUE(run.open());
    const uint32_t pos = locate_card(*run.ctx, 1, 0);
    ASSERT_NE(pos, 0u);
    const size_t record = pos - run.doc().card_record_length;
    build::Bytes bytes = run.built.main;
    ASSERT_EQ(bytes[record + 8], 'T' ^ 2);
    bytes[record + c.at] = c.value;

    DocumentRun damaged;
    ASSERT_TRUE(damaged.open_bytes(bytes));
    const uint32_t found = locate_card(*damaged.ctx, 1, 0);
    EXPECT_EQ(found != 0, c.locates);
    if (found) {
      EXPECT_FALSE(read_card_header(*damaged.ctx));
    }
    EXPECT_EQ(damaged.ctx->last_error, 8);
  }
}

TEST(CardRecord, PictureContentStoredEveryWay) {
  for (Storage storage : {Storage::plain, Storage::xor_chain, Storage::compressed}) {
    DocumentRun run;
    build::CardPlan card;
    card.type = 2;
    card.content_storage = storage;
    card.title = "Pic";
    for (int i = 0; i < 30; ++i) card.action_records.insert(card.action_records.end(), {61, 0, 5, 1, 2});
    build::CardPlan empty;
    empty.index = 1;
    empty.type = 2;
    empty.has_content = false;
    ASSERT_TRUE(open_cards(run, {card, empty})) << run.error;
    ASSERT_EQ(locate_card(*run.ctx, 1, 0), 1u);
    const uint8_t* r = run.ctx->buffers.work_buffer.data();
    const uint8_t encoding[] = {0, 1, 16};
    EXPECT_EQ(r[5], encoding[int(storage)]);
    EXPECT_EQ(run.doc().card_record_length, 8 + (r[6] << 8 | r[7]));
    ASSERT_EQ(locate_card(*run.ctx, 1, 1), 1u);
    EXPECT_EQ(r[4], 0);
  }
}

}  // namespace
}  // namespace htx
