// Messages that name files, as the real reader shows them: the file that
// was looked for, named as a Linux user knows it, whole while it fits the
// box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/golden.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// Card 1 0 links to a card in volume 1 and one in volume 2.
constexpr const char* kVolumes =
    "document BOOK\n"
    "entries volumes\n"
    "volumes 3\n"
    "topic 1\n"
    "card 0\n"
    "  line \"{door 1 1|In volume one} {door 1 2|In volume two}\"\n"
    "card 1 volume=1\n"
    "  line \"The first volume\"\n"
    "card 2 volume=2\n"
    "  line \"The second volume\"\n";

// Builds the source into `where` (a directory of `dir`, made if missing).
void build_into(const TempDir& dir, const std::string& where, const char* source) {
  std::string error;
  dir.make_dir(where);
  ASSERT_TRUE(build_source(source, dir.file(where), error)) << error;
}

struct MissingVolumeCase {
  const char* name;
  const char* directory;  // where the document lies, relative to the run's directory
  const char* removed;    // the volume taken away
  const char* keys;       // the link followed
};

class MissingVolume : public testing::TestWithParam<MissingVolumeCase> {};

TEST_P(MissingVolume, NamesTheFileLookedFor) {
  const MissingVolumeCase& c = GetParam();
  TempDir dir;
  build_into(dir, c.directory, kVolumes);
  std::remove(dir.file(std::string(c.directory) + "/" + c.removed).c_str());
  const ReaderRun run = run_reader({std::string(c.directory) + "/book"}, c.keys, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  expect_screen_matches_golden(run.dump, "reader");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MissingVolume,
    testing::Values(MissingVolumeCase{"SecondVolume", ".", "BOOK.002", "Tab Enter"},
                    MissingVolumeCase{"FirstVolume", ".", "BOOK.001", "Enter"},
                    // A long path is shown whole over the lines it needs,
                    // broken after its directory separators.
                    MissingVolumeCase{"DeepDirectory",
                                      "archive_of_the_manuals/second_edition_revised_and_enlarged/"
                                      "chapters_and_appendices/reference_volumes_of_the_library",
                                      "BOOK.002", "Tab Enter"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace htx::test
