/*
 * Tests how drive letters are tied to Linux directories and how paths cross between the two forms.
 * Mapping strings are parsed into a DriveMap, which a Dos object takes together with a Linux
 * working directory; that pair decides the starting drive and its current directory. Later tests
 * translate Linux paths to DOS paths, look the results up again, and resolve DOS paths against the
 * directory remembered for a drive. The directories are real ones under a TempDir, since mapping
 * and changing directory both depend on what exists on disk.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

// Works on its own copy of the path. It builds expected DOS paths that contain the temporary root,
// whose name is known only at run time.
std::string backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(DriveMappings, ParseLettersAndDirectories) {
  test::TempDir temp;
  temp.make_dir("cd");
  temp.make_dir("docs");
  const std::string root = temp.path();
  struct Case {
    std::string mappings;
    DriveMap expected;
  };
  // Directories are stored in normal form: doubled and trailing slashes go, and "." and ".." are
  // resolved, so root//docs/../cd/. is kept as root/cd. The root directory alone keeps its slash.
  // An empty entry, as after the last comma, adds nothing and is no error.
  const Case cases[] = {
      {"C=/", {{'C', "/"}}},
      {"c=" + root, {{'C', root}}},
      {"C=" + root + "/", {{'C', root}}},
      {"C=" + root + "//docs/../cd/.", {{'C', root + "/cd"}}},
      {"C=/,D=" + root + "/cd", {{'C', "/"}, {'D', root + "/cd"}}},
      {"C=/,C=" + root, {{'C', root}}},  // a later mapping replaces an earlier one
      {"C=/,", {{'C', "/"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mappings);
    DriveMap drives;
    std::string error;
    EXPECT_TRUE(add_drive_mappings(drives, c.mappings, error)) << error;
    EXPECT_EQ(drives, c.expected);
  }
}

TEST(DriveMappings, RejectMalformedEntriesAndMissingDirectories) {
  test::TempDir temp;
  temp.write("plain.txt", "");
  struct Case {
    std::string mappings;
    const char* reason;
  };
  // One bad entry fails the whole call: "C=/,D" is rejected although its first entry is good. A
  // plain file counts as a missing directory.
  const Case cases[] = {
      {"C", "expected LETTER=DIRECTORY"},
      {"C=", "expected LETTER=DIRECTORY"},
      {"1=/", "expected LETTER=DIRECTORY"},
      {"CD=/", "expected LETTER=DIRECTORY"},
      {"C:/", "expected LETTER=DIRECTORY"},
      {"C=/,D", "expected LETTER=DIRECTORY"},
      {"D=" + temp.file("nothere"), "does not exist"},
      {"D=" + temp.file("plain.txt"), "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mappings);
    DriveMap drives;
    std::string error;
    EXPECT_FALSE(add_drive_mappings(drives, c.mappings, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The reason has to fit on one line, whatever path it quotes.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(DriveMappings, RelativeDirectoryIsTakenFromTheWorkingDirectory) {
  DriveMap drives;
  std::string error;
  ASSERT_TRUE(add_drive_mappings(drives, "E=.", error)) << error;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(drives['E'], cwd);
}

TEST(DosPaths, LinuxPathsTakeTheLetterOfTheLongestMappedDirectory) {
  test::TempDir temp;
  temp.make_dir("cd/deep");
  temp.make_dir("cdx");
  const std::string root = temp.path();
  // The drives are nested, so a path under cd/deep lies on all three. The longest directory wins
  // and only the rest is kept: root/cd/deep/x/y.htx becomes E:\x\y.htx. The match must end at a
  // component boundary, or cdx would be taken for part of cd.
  Dos dos({{'C', "/"}, {'D', root + "/cd"}, {'E', root + "/cd/deep"}}, "/");
  struct Case {
    std::string linux_path;
    std::string dos_path;
  };
  const Case cases[] = {
      {"/", "C:\\"},
      {"/usr/share/doc", "C:\\usr\\share\\doc"},
      {root + "/cd", "D:\\"},
      {root + "/cd/", "D:\\"},
      {root + "/cd/manual.htx", "D:\\manual.htx"},
      {root + "/cd/deep/x/y.htx", "E:\\x\\y.htx"},
      {root + "/cdx/a.htx", "C:" + backslashed(root) + "\\cdx\\a.htx"},  // not inside cd
      {root + "/cd/../cd/./deep", "E:\\"},
      {"docs.v2/manual", "docs.v2\\manual"},
      {"../up/file", "..\\up\\file"},
      {"MANUAL.HTX", "MANUAL.HTX"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linux_path);
    EXPECT_EQ(dos.to_dos_path(c.linux_path), c.dos_path);
  }
}

TEST(DosPaths, PathOnNoDriveStaysRootedSoItCannotNameAnotherFile) {
  test::TempDir temp;
  temp.make_dir("docs");
  // No drive covers /etc here. The leading backslash makes the translated path start at the root
  // of the current drive D:, so the lookup searches for etc/passwd below docs and finds nothing.
  Dos dos({{'D', temp.file("docs")}}, temp.file("docs"));
  EXPECT_EQ(dos.to_dos_path("/etc/passwd"), "\\etc\\passwd");
  EXPECT_FALSE(dos.find_linux_path(dos.to_dos_path("/etc/passwd")).has_value());
}

TEST(DosPaths, RelativePathFromAWorkingDirectoryOnNoDriveNamesNoOtherFile) {
  test::TempDir temp;
  temp.write("cd/x.htx", "");
  temp.write("elsewhere/x.htx", "");
  const std::string root = temp.path();
  struct Case {
    std::string cwd;
    std::string linux_path;
    std::string dos_path;
    bool found;  // names cd/x.htx; else nothing
  };
  // In the last case ".." is resolved against the working directory before a drive is chosen:
  // root/elsewhere/../cd/x.htx becomes root/cd/x.htx, which lies on D:.
  const Case cases[] = {
      // The working directory is D:'s: relative stays relative.
      {root + "/cd", "x.htx", "x.htx", true},
      // On no drive, the DOS current directory (the root of D:) is not the
      // working directory, so the path is taken from the working directory:
      // it names nothing rather than D:'s file of the same name.
      {root + "/elsewhere", "x.htx", backslashed(root) + "\\elsewhere\\x.htx", false},
      {root + "/elsewhere", "../cd/x.htx", "D:\\x.htx", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cwd + " " + c.linux_path);
    Dos dos({{'D', root + "/cd"}}, c.cwd);
    const std::string dos_path = dos.to_dos_path(c.linux_path);
    EXPECT_EQ(dos_path, c.dos_path);
    auto found = dos.find_linux_path(dos_path);
    if (c.found) {
      EXPECT_EQ(found, temp.file("cd/x.htx"));
    } else {
      // The streamed text is evaluated only when the check fails, which is when found holds a
      // value, so the dereference is valid.
      EXPECT_FALSE(found.has_value()) << *found;
    }
  }
}

TEST(DosPaths, FullPathResolvesDriveDirectoryDotAndDotDot) {
  test::TempDir temp;
  temp.make_dir("DOCS/SUB");
  temp.make_dir("cd/BOOKS");
  Dos dos({{'C', temp.path()}, {'D', temp.file("cd")}}, temp.file("DOCS"));
  // Gives D: a current directory of its own while C: stays the current drive. The cases below need
  // both: a bare name starts in C:\DOCS, D:FILE in D:\BOOKS.
  ASSERT_TRUE(dos.change_directory("D:\\BOOKS"));
  struct Case {
    const char* dos_path;
    const char* full;
  };
  // The result is worked out from the text alone, so A and B need not exist and E: need not be
  // mapped. Surplus ".." stops at the root. The drive letter is raised to a capital while the
  // names keep their case. A drive that is not a letter gives an empty string.
  const Case cases[] = {
      {"MANUAL.HTX", "C:\\DOCS\\MANUAL.HTX"},
      {"", "C:\\DOCS"},
      {".", "C:\\DOCS"},
      {"..", "C:\\"},
      {"..\\X.HTX", "C:\\X.HTX"},
      {"..\\..\\..\\X.HTX", "C:\\X.HTX"},
      {".\\SUB\\..\\B.HTX", "C:\\DOCS\\B.HTX"},
      {"\\..\\A", "C:\\A"},
      {"C:\\A\\\\B\\", "C:\\A\\B"},
      {"c:/a/b", "C:\\a\\b"},
      {"D:FILE", "D:\\BOOKS\\FILE"},
      {"d:..\\X", "D:\\X"},
      {"D:\\", "D:\\"},
      {"E:\\X", "E:\\X"},
      {"1:\\X", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    EXPECT_EQ(dos.full_path(c.dos_path), c.full);
  }
}

TEST(DosCurrentDirectory, StartsFromTheWorkingDirectoryOnItsDrive) {
  test::TempDir temp;
  temp.make_dir("cd/Books/Vol1");
  const std::string root = temp.path();
  struct Case {
    DriveMap drives;
    std::string cwd;
    char drive;
    const char* directory;
  };
  // In the last case both drives contain the working directory; C: wins because its directory is
  // the longer one, which leaves \Vol1.
  const Case cases[] = {
      {{}, root + "/cd", 'C', nullptr},  // default C: = "/": the whole path
      {{{'C', "/"}, {'D', root + "/cd"}}, root + "/cd/Books/Vol1", 'D', "\\Books\\Vol1"},
      {{{'C', "/"}, {'D', root + "/cd"}}, root + "/cd", 'D', "\\"},
      {{{'D', root + "/cd"}}, "/tmp", 'D', "\\"},  // outside every drive: a root
      {{{'C', root + "/cd/Books"}, {'D', root + "/cd"}}, root + "/cd/Books/Vol1", 'C', "\\Vol1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cwd);
    Dos dos(c.drives, c.cwd);
    EXPECT_EQ(dos.current_drive(), c.drive);
    std::string expected = c.directory ? c.directory : backslashed(c.cwd);
    EXPECT_EQ(dos.current_directory(c.drive), expected);
  }
}

TEST(DosCurrentDirectory, ChangesTakeTheNamesOnDiskAndOnlyExistingDirectories) {
  test::TempDir temp;
  temp.make_dir("Books/Vol1");
  temp.write("plain.txt", "");
  temp.make_dir("cd");
  Dos dos({{'C', temp.path()}, {'D', temp.file("cd")}}, temp.path());
  EXPECT_EQ(dos.current_directory('C'), "\\");
  EXPECT_TRUE(dos.change_directory("BOOKS\\VOL1"));
  EXPECT_EQ(dos.current_directory('C'), "\\Books\\Vol1");
  EXPECT_EQ(dos.current_directory('c'), "\\Books\\Vol1");
  EXPECT_TRUE(dos.change_directory(".."));
  EXPECT_EQ(dos.current_directory('C'), "\\Books");
  // A file, a missing name and an unmapped drive are all refused, and a refused change leaves the
  // current directory as it was.
  EXPECT_FALSE(dos.change_directory("\\PLAIN.TXT"));
  EXPECT_FALSE(dos.change_directory("\\NOWHERE"));
  EXPECT_FALSE(dos.change_directory("Q:\\"));
  EXPECT_EQ(dos.current_directory('C'), "\\Books");
  EXPECT_EQ(dos.current_drive(), 'C');  // changing D:'s directory keeps the drive
  EXPECT_TRUE(dos.change_directory("D:\\"));
  EXPECT_EQ(dos.current_drive(), 'C');

  // Switching drives does not disturb the remembered directories: with D: current, X resolves to
  // D:\X, while C:X still starts in \Books.
  EXPECT_FALSE(dos.set_current_drive('Q'));
  EXPECT_TRUE(dos.set_current_drive('d'));
  EXPECT_EQ(dos.current_drive(), 'D');
  EXPECT_EQ(dos.full_path("X"), "D:\\X");
  EXPECT_EQ(dos.full_path("C:X"), "C:\\Books\\X");
}

}  // namespace
}  // namespace htx::dos
