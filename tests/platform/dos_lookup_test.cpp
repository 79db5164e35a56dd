#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "platform/linux_path_expect.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

// A drive C: over a temporary directory holding names of mixed case.
class DosLookup : public ::testing::Test {
 protected:
  DosLookup() {
    temp_.write("manual.htx", "");
    temp_.write("Manual.HTX", "");
    temp_.write("only.txt", "");
    temp_.write("README", "");
    temp_.write("Docs/Sub/file.txt", "");
    temp_.write("Docs/intro.htx", "");
    temp_.write("docs.v2/MANUAL.HTX", "");
    temp_.write("cd/disk.dat", "");
  }
  DriveMap drives() const { return {{'C', temp_.path()}, {'D', temp_.file("cd")}}; }

  test::TempDir temp_;
};

TEST_F(DosLookup, ComponentsMatchExactlyFirstThenCaseBlindInByteOrder) {
  Dos dos(drives(), temp_.path() + "/Docs");
  struct Case {
    const char* dos_path;
    const char* linux_relative;  // nullptr: nothing found
  };
  const Case cases[] = {
      {"C:\\manual.htx", "manual.htx"},         // exact wins over byte order
      {"C:\\Manual.HTX", "Manual.HTX"},
      {"C:\\MANUAL.HTX", "Manual.HTX"},         // 'M' sorts before 'm'
      {"c:\\ONLY.TXT", "only.txt"},
      {"\\DOCS\\SUB\\FILE.TXT", "Docs/Sub/file.txt"},
      {"C:/docs/sub/FILE.txt", "Docs/Sub/file.txt"},
      {"INTRO.HTX", "Docs/intro.htx"},          // from the current directory
      {"SUB\\FILE.TXT", "Docs/Sub/file.txt"},
      {"..\\ONLY.TXT", "only.txt"},
      {".\\SUB\\..\\INTRO.HTX", "Docs/intro.htx"},
      {"C:..\\..\\..\\..\\ONLY.TXT", "only.txt"},  // DOS stops at the root
      {"\\DOCS.V2\\manual.htx", "docs.v2/MANUAL.HTX"},
      {"..\\README.", "README"},
      {"\\readme.", "README"},
      {"D:DISK.DAT", "cd/disk.dat"},
      {"D:\\..\\ONLY.TXT", nullptr},             // not above D:'s directory
      {"C:\\", ""},
      {".", "Docs"},
      {"", nullptr},
      {"\\MISSING.TXT", nullptr},
      {"\\ONLY.TXT\\X", nullptr},                 // a file is not a directory
      {"E:\\ONLY.TXT", nullptr},                  // no such drive
      {"1:\\ONLY.TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    test::expect_linux_path(dos.find_linux_path(c.dos_path), temp_, c.linux_relative);
  }
}

// Directories found once are remembered; one that has gone is looked for
// again, so a folder renamed or made afresh under another case is found.
TEST_F(DosLookup, DirectoriesFoundBeforeAreFoundAgainAfterTheyMove) {
  Dos dos(drives(), temp_.path());
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\SUB\\FILE.TXT"), temp_.file("Docs/Sub/file.txt"));
  ASSERT_EQ(rename(temp_.file("Docs/Sub").c_str(), temp_.file("Docs/sub").c_str()), 0);
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\SUB\\FILE.TXT"), temp_.file("Docs/sub/file.txt"));
  ASSERT_EQ(rename(temp_.file("Docs").c_str(), temp_.file("gone").c_str()), 0);
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\SUB\\FILE.TXT"), std::nullopt);
  temp_.write("DOCS/SUB/FILE.TXT", "");
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\SUB\\FILE.TXT"), temp_.file("DOCS/SUB/FILE.TXT"));
  // A file's own name is never taken from memory: a new one is seen at once.
  temp_.write("DOCS/SUB/file2.txt", "");
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\SUB\\FILE2.TXT"), temp_.file("DOCS/SUB/file2.txt"));
}

// A directory the user named by its Linux path is the one the program's
// upper-case spelling of that path means, even where a case-blind search
// would pick another directory of the same letters first.
TEST_F(DosLookup, TheDirectoryAUserNamedIsTheOneItsCapitalsMean) {
  temp_.write("docs/guide.htx", "mine");
  temp_.write("Docs/guide.htx", "other");
  Dos dos(drives(), temp_.path());
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\GUIDE.HTX"), temp_.file("Docs/guide.htx"));
  const std::string typed = dos.to_dos_path(temp_.file("docs/guide.htx"));
  EXPECT_EQ(typed, "C:\\docs\\guide.htx");
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\GUIDE.HTX"), temp_.file("docs/guide.htx"));
  // And so its files are the ones found there.
  EXPECT_EQ(dos.find_linux_path("C:\\DOCS\\INTRO.HTX"), std::nullopt);
}

TEST_F(DosLookup, PathWithANulByteNamesNothing) {
  Dos dos(drives(), temp_.path());
  std::string path = "ONLY.TXT";
  path += '\0';
  path += "X";
  EXPECT_FALSE(dos.find_linux_path(path).has_value());
  EXPECT_FALSE(dos.linux_path_for_create(path).has_value());
  EXPECT_EQ(dos.open(path, OpenMode::create), -1);
}

TEST_F(DosLookup, CreatedFilesTakeAnExistingNameElseTheNameAsWritten) {
  Dos dos(drives(), temp_.path());
  struct Case {
    const char* dos_path;
    const char* linux_relative;  // nullptr: cannot be created
  };
  const Case cases[] = {
      {"ONLY.TXT", "only.txt"},
      {"MANUAL.HTX", "Manual.HTX"},
      {"NOTES.TXT", "NOTES.TXT"},
      {"DOCS\\NEW.DIR", "Docs/NEW.DIR"},
      {"NEWFILE.", "NEWFILE"},
      {"NODIR\\NEW.TXT", nullptr},
      {"\\", nullptr},
      {"*.TXT", nullptr},
      {"A?.TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    test::expect_linux_path(dos.linux_path_for_create(c.dos_path), temp_, c.linux_relative);
  }
}

TEST_F(DosLookup, CreateThroughOpenWritesTheExistingFile) {
  Dos dos(drives(), temp_.path());
  int handle = dos.open("C:\\ONLY.TXT", OpenMode::create);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(dos.write(handle, "new", 3), 3);
  dos.close(handle);
  EXPECT_EQ(temp_.read("only.txt"), "new");
  EXPECT_FALSE(temp_.exists("ONLY.TXT"));
}

TEST_F(DosLookup, AttributesComeFromTheFileOnDisk) {
  temp_.write("locked.txt", "12345");
  ASSERT_EQ(chmod(temp_.file("locked.txt").c_str(), 0444), 0);
  Dos dos(drives(), temp_.path());
  EXPECT_EQ(dos.attributes("ONLY.TXT"), kAttrArchive);
  EXPECT_EQ(dos.attributes("LOCKED.TXT"), kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(dos.attributes("DOCS"), kAttrDirectory);
  EXPECT_EQ(dos.attributes("C:\\"), kAttrDirectory);
  EXPECT_FALSE(dos.attributes("NOTHERE").has_value());
  // DOS keeps a read-only file from being written or deleted.
  EXPECT_EQ(dos.open("LOCKED.TXT", OpenMode::update), -1);
  EXPECT_EQ(dos.open("LOCKED.TXT", OpenMode::create), -1);
  EXPECT_EQ(dos.remove("LOCKED.TXT"), 5);
  EXPECT_EQ(temp_.read("locked.txt"), "12345");
  int handle = dos.open("LOCKED.TXT", OpenMode::read);
  EXPECT_GE(handle, 0);
  dos.close(handle);
}

TEST_F(DosLookup, DirectoriesAndPipesDoNotOpenAsFiles) {
  ASSERT_EQ(mkfifo(temp_.file("pipe").c_str(), 0644), 0);
  Dos dos(drives(), temp_.path());
  for (OpenMode mode : {OpenMode::read, OpenMode::update, OpenMode::create}) {
    EXPECT_EQ(dos.open("DOCS", mode), -1);
    EXPECT_EQ(dos.open("PIPE", mode), -1);  // and does not wait for a writer
  }
  EXPECT_EQ(dos.open_handle_count(), 0);
}

}  // namespace
}  // namespace htx::dos
