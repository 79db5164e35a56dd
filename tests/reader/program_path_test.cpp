#include "engine/run/program_path.h"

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

TEST(ProgramPath, ProgramOutsideEveryDriveGetsTheLastFreeLetter) {
  struct Case {
    const char* name;
    dos::DriveMap given;
    const char* program;
    dos::DriveMap expected;
  };
  const Case cases[] = {
      {"NoMapMeansCIsTheRoot", {}, "/opt/htx/reader", {}},
      {"HeldByADrive", {{'C', "/home/u"}}, "/home/u/bin/reader", {{'C', "/home/u"}}},
      {"HeldByTheRoot", {{'D', "/"}}, "/opt/reader", {{'D', "/"}}},
      {"NotHeld", {{'C', "/home/u"}}, "/opt/htx/TOUR.EXE", {{'C', "/home/u"}, {'Z', "/opt/htx"}}},
      {"PrefixOfANameIsNoDirectory", {{'C', "/opt/h"}}, "/opt/htx/reader",
       {{'C', "/opt/h"}, {'Z', "/opt/htx"}}},
      {"ZTakenGivesY", {{'C', "/home/u"}, {'Z', "/mnt"}}, "/opt/reader",
       {{'C', "/home/u"}, {'Z', "/mnt"}, {'Y', "/opt"}}},
      {"ProgramAtTheRoot", {{'C', "/home/u"}}, "/reader", {{'C', "/home/u"}, {'Z', "/"}}},
      {"RelativePathIsLeftAlone", {{'C', "/home/u"}}, "reader", {{'C', "/home/u"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drives_with_program_dir(c.given, c.program), c.expected) << c.name;
}

}  // namespace
}  // namespace htx
