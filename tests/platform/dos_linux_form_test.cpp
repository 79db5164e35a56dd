// DOS paths shown to a Linux user: the path they could type in a shell.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

TEST(DosLinuxForm, NamesOnDiskThenNamesAsWritten) {
  test::TempDir temp;
  temp.write("books/manual.htx", "");
  temp.write("books/Manual.001", "");
  temp.write("cd/disk.dat", "");
  const std::string root = temp.path();
  Dos dos({{'C', root}, {'D', temp.file("cd")}}, root + "/books");
  struct Case {
    const char* dos_path;
    std::string shown;
  };
  const Case cases[] = {
      {"C:\\BOOKS\\MANUAL.HTX", root + "/books/manual.htx"},  // the name on disk
      {"C:\\BOOKS\\MANUAL.001", root + "/books/Manual.001"},
      {"C:\\BOOKS\\MANUAL.002", root + "/books/MANUAL.002"},  // not there: as written
      {"C:\\NODIR\\MANUAL.HTX", root + "/NODIR/MANUAL.HTX"},  // nothing below a missing directory
      {"C:\\BOOKS\\CAF\x82.HTX", root + "/books/CAF\xC3\xA9.HTX"},  // code page 437 shown in UTF-8
      {"D:\\DISK.DAT", root + "/cd/disk.dat"},
      {"MANUAL.HTX", "manual.htx"},                           // relative stays relative
      {"..\\BOOKS\\MANUAL.002", "MANUAL.002"},
      {"..\\CD\\DISK.DAT", root + "/cd/disk.dat"},           // outside the working directory
      {"Q:\\NOWHERE.TXT", "Q:\\NOWHERE.TXT"},                 // a drive no directory stands for
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dos.linux_form(c.dos_path), c.shown) << c.dos_path;
}

TEST(DosLinuxForm, ThePathTypedComesBack) {
  test::TempDir temp;
  temp.write("Docs/intro.htx", "");
  Dos dos({{'C', "/"}}, temp.path());
  for (const std::string& typed : {temp.file("Docs/intro.htx"), std::string("Docs/intro.htx")})
    EXPECT_EQ(dos.linux_form(dos.to_dos_path(typed)), typed);
}

}  // namespace
}  // namespace htx::dos
