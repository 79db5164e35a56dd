// The bundled tour read by the real reader program: each screen equals the
// reference the in-process reading tests keep, so those references are the
// product's screens and not a rebuilt start-up's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/golden.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"

namespace htx::test {
namespace {

// The tour built from its source into `dir`; its file name.
std::string build_tour(const TempDir& dir) {
  std::ifstream in(std::string(HTX_SOURCE_DIR) + "/samples/tour.src", std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  build::DocumentPlan plan;
  std::string error;
  if (!build_source(source.str(), dir.path(), error, dir.path(), &plan)) {
    ADD_FAILURE() << "the tour does not build: " << error;
    return {};
  }
  return build::main_file_name(plan);
}

TEST(SampleTourInTheRealReader, ScreensEqualTheReferences) {
  const struct {
    const char* reference;
    const char* script;
  } cases[] = {
      {"SampleTour_Welcome", ""},
      {"SampleTour_FollowTheSelectionBarCard", "Enter"},
      {"SampleTour_MoreMarkerClickedGoesOn", "Tab Tab Tab Enter click:75,22"},
      {"SampleTour_PathWalkedAndReturned", "Tab Enter Enter Enter Enter Backspace Backspace"},
  };
  TempDir dir;
  const std::string tour = build_tour(dir);
  ASSERT_FALSE(tour.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const ReaderRun run = run_reader({tour}, c.script, dir.path());
    EXPECT_EQ(run.status, 0) << run.output;
    expect_screen_matches_golden(run.dump, "reading", c.reference);
  }
}

}  // namespace
}  // namespace htx::test
