// A document built by the builder into a temporary directory, and a fresh
// run (machine, DOS, context) that opens it through the document store.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "support/temp_dir_run.h"
#include "tools/builder/document_plan.h"

namespace htx::test {

// A text card with `lines` lines ("Line 0", "Line 1", ...) in one section.
build::CardPlan text_card(uint8_t index, int lines = 3, build::Storage storage = build::Storage::plain);
// A document of `topics` topics numbered from 1, each with `cards` text cards.
build::DocumentPlan simple_document(int topics, int cards);
// One topic of two text cards, the second kept in the volume DOC.001.
build::DocumentPlan second_card_in_a_volume();

class DocumentRun : public TempDirRun {
 public:
  DocumentRun();
  ~DocumentRun();

  // Builds the plan into the temporary directory (volumes of the first
  // directory of a two-directory document go to its "VOLS" folder); fails
  // the test with the builder's reason.
  bool build(const build::DocumentPlan& plan);
  // The same from a readable source (files it names are found in the
  // temporary directory).
  bool build_source(std::string_view source);
  // Creates the document state and opens the built document.
  bool open();
  // Opens raw bytes written as the document file.
  bool open_bytes(const std::vector<uint8_t>& bytes);

  DocumentState& doc() { return *ctx->document; }
  const TempDir& dir() const { return temp; }

  build::DocumentPlan plan;
  build::BuiltDocument built;
  std::string error;
};

}  // namespace htx::test
