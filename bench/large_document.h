// The benchmarks' large document: 2 000 topics of 50 text cards in three
// volumes, ten compressed lines a card, built once per benchmark program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"

namespace htx::bench {

constexpr int kTopics = 2000;
constexpr int kCards = 50;

struct LargeDocument {
  htx::test::TempDir temp;
  const std::string& dir = temp.path();
  LargeDocument() {
    htx::build::DocumentPlan plan;
    plan.name = "LARGE";
    plan.volume_count = 3;  // found through the split table
    for (int t = 1; t <= kTopics; ++t) {
      htx::build::TopicPlan topic{int16_t(t), {}};
      for (int c = 0; c < kCards; ++c) {
        htx::build::CardPlan card;
        card.index = uint8_t(c);
        card.volume = (t * 3) / (kTopics + 1);
        card.title = "Card " + std::to_string(c) + " of topic " + std::to_string(t);
        htx::build::SectionPlan section;
        section.storage = htx::build::Storage::compressed;
        for (int l = 0; l < 10; ++l)
          section.lines.push_back("Line " + std::to_string(l) + " of a card that reads much like the others do.");
        card.sections.push_back(section);
        topic.cards.push_back(card);
      }
      plan.topics.push_back(topic);
    }
    htx::build::BuiltDocument built;
    std::string error;
    if (!htx::build::build_document(plan, built, error) ||
        !htx::build::write_document_files(plan, built, dir, "", error)) {
      std::fprintf(stderr, "cannot build the document: %s\n", error.c_str());
      std::abort();
    }
  }
};

inline const LargeDocument& large_document() {
  static LargeDocument doc;
  return doc;
}

}  // namespace htx::bench
