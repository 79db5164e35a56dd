// Names on a Linux disk are UTF-8; the engine's names are code page 437
// bytes. A name whose characters all exist in code page 437 is seen by the
// engine in that form; any other name (not UTF-8, or with characters the PC
// cannot show) is passed byte for byte and must still be found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/linux_path_expect.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

class DosCp437Names : public ::testing::Test {
 protected:
  DosCp437Names() {
    temp_.write("café.htx", "");              // é is 82h
    temp_.write("naïve.txt", "");             // ï is 8Bh
    temp_.write("ÉTÉ.TXT", "");               // É is 90h, the capital of é
    temp_.write("raw\x82.dat", "");           // not UTF-8: a name in raw bytes
    temp_.write("日本.txt", "");              // UTF-8 outside code page 437
    temp_.write("Crème/brûlée.txt", "");      // è 8Ah, û 96h
  }
  DriveMap drives() const { return {{'C', temp_.path()}}; }

  test::TempDir temp_;
};

TEST_F(DosCp437Names, Cp437NamesFindTheirUtf8FilesAndOtherNamesMatchByteForByte) {
  Dos dos(drives(), temp_.path());
  struct Case {
    const char* dos_path;
    const char* linux_relative;  // nullptr: nothing found
  };
  const Case cases[] = {
      {"caf\x82.htx", "café.htx"},
      {"CAF\x82.HTX", "café.htx"},
      {"\\NA\x8BVE.TXT", "naïve.txt"},
      {"\x82T\x82.TXT", "ÉTÉ.TXT"},         // é and É are one letter in two cases
      {"\x90T\x90.TXT", "ÉTÉ.TXT"},
      {"CR\x8AME\\BR\x96L\x82" "E.TXT", "Crème/brûlée.txt"},
      {"raw\x82.dat", "raw\x82.dat"},       // raw bytes stay raw
      {"RAW\x82.DAT", "raw\x82.dat"},
      {"日本.txt", "日本.txt"},
      {"日本.TXT", "日本.txt"},
      {"CAF\xC3\xA9.HTX", "café.htx"},      // UTF-8 that reached the engine unconverted
      {"CAF?.HTX", nullptr},
      {"CAFE.HTX", nullptr},                // é is not e
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    test::expect_linux_path(dos.find_linux_path(c.dos_path), temp_, c.linux_relative);
  }
}

TEST_F(DosCp437Names, FindListsNamesInCp437AndEveryNameListedOpens) {
  Dos dos(drives(), temp_.path());
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    Names expected;
  };
  const Case cases[] = {
      {"*.HTX", {"caf\x82.htx"}},
      {"CAF?.HTX", {"caf\x82.htx"}},  // é is one character
      {"\x82T\x82.*", {"\x90T\x90.TXT"}},
      {"*.TXT", {"na\x8Bve.txt", "\x90T\x90.TXT", "日本.txt"}},  // byte order
      {"*.DAT", {"raw\x82.dat"}},
      {"CR\x8AME\\*.*", {".", "..", "br\x96l\x82" "e.txt"}},
      {"*", {"Cr\x8Ame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Names names;
    for (const FoundFile& f : dos.find_all(c.pattern, kAttrDirectory)) {
      names.push_back(f.name);
      std::string dir(c.pattern);
      size_t cut = dir.rfind('\\');
      dir = cut == std::string::npos ? "" : dir.substr(0, cut + 1);
      EXPECT_TRUE(dos.find_linux_path(dir + f.name).has_value()) << f.name;
    }
    EXPECT_EQ(names, c.expected);
  }
}

TEST_F(DosCp437Names, CreatedNamesAreWrittenInUtf8UnlessOneExists) {
  Dos dos(drives(), temp_.path());
  struct Case {
    const char* dos_path;
    const char* linux_relative;
  };
  const Case cases[] = {
      {"NOUVEAU\x82.TXT", "NOUVEAUé.TXT"},
      {"CAF\x82.HTX", "café.htx"},
      {"\x82T\x82.TXT", "ÉTÉ.TXT"},
      {"CR\x8AME\\G\x83TEAU.TXT", "Crème/GâTEAU.TXT"},
      {"RAW\x82.DAT", "raw\x82.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    test::expect_linux_path(dos.linux_path_for_create(c.dos_path), temp_, c.linux_relative);
  }
  int handle = dos.open("NOUVEAU\x82.TXT", OpenMode::create);
  ASSERT_GE(handle, 0);
  dos.close(handle);
  EXPECT_TRUE(temp_.exists("NOUVEAUé.TXT"));
}

TEST_F(DosCp437Names, TypedUtf8PathsBecomeCp437WhereEveryCharacterExists) {
  Dos dos(drives(), temp_.path());
  struct Case {
    std::string linux_path;
    std::string dos_path;
  };
  const Case cases[] = {
      {temp_.path() + "/café.htx", "C:\\caf\x82.htx"},
      {temp_.path() + "/Crème/brûlée.txt", "C:\\Cr\x8Ame\\br\x96l\x82" "e.txt"},
      {"café/ÉTÉ.txt", "caf\x82\\\x90T\x90.txt"},
      {"docs.v2/manual", "docs.v2\\manual"},
      {"日本.txt", "日本.txt"},               // outside code page 437: as typed
      {"raw\x82.dat", "raw\x82.dat"},        // not UTF-8: as typed
      {"é日/x", "é日\\x"},                   // one component is kept whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linux_path);
    EXPECT_EQ(dos.to_dos_path(c.linux_path), c.dos_path);
  }
}

TEST_F(DosCp437Names, WorkingDirectoryIsSeenInCp437) {
  Dos dos(drives(), temp_.file("Crème"));
  EXPECT_EQ(dos.current_directory('C'), "\\Cr\x8Ame");
  EXPECT_EQ(dos.full_path("X.TXT"), "C:\\Cr\x8Ame\\X.TXT");
  EXPECT_EQ(dos.find_linux_path("BR\x96L\x82" "E.TXT"), temp_.file("Crème/brûlée.txt"));
  ASSERT_TRUE(dos.change_directory("\\"));
  ASSERT_TRUE(dos.change_directory("cr\x8Ame"));
  EXPECT_EQ(dos.current_directory('C'), "\\Cr\x8Ame");
}

}  // namespace
}  // namespace htx::dos
