#include "support/document_fixture.h"

#include <fstream>

#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {

build::CardPlan text_card(uint8_t index, int lines, build::Storage storage) {
  build::CardPlan card;
  card.index = index;
  build::SectionPlan section;
  section.storage = storage;
  for (int i = 0; i < lines; ++i) section.lines.push_back("Line " + std::to_string(i));
  card.sections.push_back(section);
  return card;
}

build::DocumentPlan simple_document(int topics, int cards) {
  build::DocumentPlan plan;
  for (int t = 1; t <= topics; ++t) {
    build::TopicPlan topic{int16_t(t), {}};
    for (int c = 0; c < cards; ++c) topic.cards.push_back(text_card(uint8_t(c)));
    plan.topics.push_back(topic);
  }
  return plan;
}

build::DocumentPlan second_card_in_a_volume() {
  build::DocumentPlan plan = simple_document(1, 2);
  plan.entries = build::EntryForm::volume_numbers;
  plan.volume_count = 2;
  plan.topics[0].cards[1].volume = 1;
  return plan;
}

DocumentRun::DocumentRun() = default;

DocumentRun::~DocumentRun() {
  if (ctx->document) close_document(*ctx);
  destroy_document_state(*ctx);
}

bool DocumentRun::build(const build::DocumentPlan& s) {
  plan = s;
  if (!build::build_document(plan, built, error)) return false;
  const std::string vols = plan.two_dirs ? temp.make_dir("VOLS") : "";
  return build::write_document_files(plan, built, temp.path(), vols, error);
}

bool DocumentRun::build_source(std::string_view source) {
  build::DocumentPlan parsed;
  return build::parse_document_source(source, temp.path(), parsed, error) && build(parsed);
}

bool DocumentRun::open() {
  if (!ctx->document && !create_document_state(*ctx, kReaderMode)) return false;
  return open_document(*ctx, dos_path(build::main_file_name(plan)), built.base_offset);
}

bool DocumentRun::open_bytes(const std::vector<uint8_t>& bytes) {
  temp.write("RAW.HTX", std::string(bytes.begin(), bytes.end()));
  if (!ctx->document && !create_document_state(*ctx, kReaderMode)) return false;
  return open_document(*ctx, dos_path("RAW.HTX"));
}

}  // namespace htx::test
