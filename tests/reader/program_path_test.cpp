#include "reader/program_path.h"

#include <gtest/gtest.h>

namespace htx {
namespace {

TEST(ProgramPath, DirectoryKeepsItsBackslashOrIsTheCurrentOne) {
  EXPECT_EQ(program_dir_of("C:\\TOOLS\\READER.EXE"), "C:\\TOOLS\\");
  EXPECT_EQ(program_dir_of("READER.EXE"), ".\\");
}

TEST(ProgramPath, StemEndsWithTheDotWhetherOrNotTheNameHasOne) {
  EXPECT_EQ(program_stem_of("C:\\TOOLS\\READER.EXE"), "READER.");
  EXPECT_EQ(program_stem_of("C:\\USR\\BIN\\reader"), "reader.");
  EXPECT_EQ(program_stem_of("C:\\OPT\\HTX.D\\reader"), "reader.");
  EXPECT_EQ(program_stem_of("my.reader.bin"), "my.reader.");
}

}  // namespace
}  // namespace htx
