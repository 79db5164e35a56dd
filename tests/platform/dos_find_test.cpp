/*
 * Tests the DOS file search from the pattern matcher up to whole directory listings. The matcher
 * is first checked alone on pairs of pattern and name; then find_all runs over real files in a
 * TempDir, where the attribute argument decides whether directories join the list. The last tests
 * tie the search to find_linux_path: a name that is listed must also open, and a search without
 * wildcards must pick the same file as a lookup.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/wildcard.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

TEST(DosWildcards, MatchNameAndExtensionApartAndCaseBlind) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.HTX", "manual.htx", true},
      {"*.HTX", "MANUAL.HTX", true},
      {"*.HTX", "manual.htx.bak", false},
      {"*.HTX", "manual.htxx", false},
      {"*.HTX", "htx", false},
      {"*.*", "README", true},  // as on DOS: no dot is an empty extension
      {"*.*", "a.b.c", true},
      {"*.*", ".profile", true},
      {"*", "README", true},
      {"*", "manual.htx", false},  // a pattern without a dot wants no extension
      {"*.", "README", true},
      {"*.", "manual.htx", false},
      {"????????.???", "MANUAL.HTX", true},
      {"????????.???", "A.B", true},  // ? also matches nothing at the end
      {"????.HTX", "MANUAL.HTX", false},
      {"M?NUAL.HTX", "manual.htx", true},
      {"M?NUAL.HTX", "mnual.htx", false},
      {"MAN*.H*", "manual.htx", true},
      {"*AL.HTX", "manual.htx", true},
      {"*AL.HTX", "manuel.htx", false},
      {"0001.TXT", "0001.txt", true},
      {"0001.TXT", "0002.txt", false},
      {"*.TXT", "notes.TXT", true},
      {"documentation.*", "Documentation.html", true},  // long names compare whole
      {"*.HTM", "page.html", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

class DosFind : public ::testing::Test {
 protected:
  // The names mix cases so that byte order differs from alphabetical order: B.HTX sorts before
  // a.htx. Docs.htx is a directory whose name matches *.HTX, which shows that the attributes and
  // not the name keep it out.
  DosFind() {
    temp_.write("manual.htx", "12345");
    temp_.write("B.HTX", "");
    temp_.write("a.htx", "");
    temp_.write("README", "abc");
    temp_.write("notes.txt", "");
    temp_.make_dir("Docs.htx");
    temp_.write("Docs.htx/inside.htx", "");
    temp_.make_dir("empty");
    // A pipe is neither a regular file nor a directory, so it must stay out of listings even
    // though its name matches.
    mkfifo(temp_.file("pipe.htx").c_str(), 0644);
  }

  // Builds a new Dos for each call, so no current directory or search state carries over between
  // cases.
  std::vector<std::string> names(std::string_view pattern, uint8_t attributes) {
    Dos dos({{'C', temp_.path()}}, temp_.path());
    std::vector<std::string> out;
    for (const FoundFile& f : dos.find_all(pattern, attributes)) out.push_back(f.name);
    return out;
  }

  test::TempDir temp_;
};

TEST_F(DosFind, ListsMatchesInByteOrderWithDirectoriesOnlyWhenAsked) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    uint8_t attributes;
    Names expected;
  };
  // Asking for kAttrArchive neither adds nor removes files here; kAttrDirectory adds directories
  // to the files rather than replacing them. With "*", Docs.htx is left out because it has an
  // extension.
  const Case cases[] = {
      {"*.HTX", 0, {"B.HTX", "a.htx", "manual.htx"}},  // no directory, no pipe
      {"*.HTX", kAttrDirectory, {"B.HTX", "Docs.htx", "a.htx", "manual.htx"}},
      {"C:\\*.htx", kAttrArchive, {"B.HTX", "a.htx", "manual.htx"}},
      {"*.*", 0, {"B.HTX", "README", "a.htx", "manual.htx", "notes.txt"}},
      {"*", kAttrDirectory, {"README", "empty"}},
      {"MANUAL.HTX", 0, {"manual.htx"}},
      {"README.", 0, {"README"}},
      {"DOCS.HTX\\*.HTX", 0, {"inside.htx"}},
      // Other directories than the root hold "." and ".." as on DOS, so a
      // search with directories included finds something even in an empty one.
      {"\\EMPTY\\*.*", kAttrDirectory, {".", ".."}},
      {"\\EMPTY\\*.*", 0, {}},
      {"*.IDX", 0, {}},
      {"NOWHERE\\*.*", kAttrDirectory, {}},
      {"Q:\\*.*", kAttrDirectory, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(names(c.pattern, c.attributes), c.expected);
  }
}

TEST_F(DosFind, ReportsSizeAndAttributes) {
  // Mode 0444 has no write permission, which is reported as kAttrReadOnly beside kAttrArchive.
  ASSERT_EQ(chmod(temp_.file("README").c_str(), 0444), 0);
  Dos dos({{'C', temp_.path()}}, temp_.path());
  auto found = dos.find_all("*.*", kAttrDirectory);
  // Five files and two directories: the pipe is skipped, and the root of a drive has no "." or
  // ".." entries.
  ASSERT_EQ(found.size(), 7u);
  auto by_name = [&](const char* name) {
    for (const FoundFile& f : found)
      if (f.name == name) return f;
    // Stands for a name that was not found. Its attributes of 0xFF match no expected value, so a
    // missing entry fails there even where a size of 0 would pass.
    return FoundFile{"", 0xFF, 0};
  };
  EXPECT_EQ(by_name("manual.htx").size, 5u);
  EXPECT_EQ(by_name("manual.htx").attributes, kAttrArchive);
  EXPECT_EQ(by_name("README").attributes, kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(by_name("README").size, 3u);
  EXPECT_EQ(by_name("Docs.htx").attributes, kAttrDirectory);
  // Directories report size 0, not the size Linux gives for them.
  EXPECT_EQ(by_name("Docs.htx").size, 0u);
}

TEST(DosFindName, NamesThatADosPathCannotHoldAreNotListed) {
  test::TempDir temp;
  temp.write("a\\b.htx", "");  // would read as the directory a and the file b.htx
  temp.write("c:d.htx", "");   // would read as the file d.htx on drive C:
  temp.write("good.htx", "");
  Dos dos({{'C', temp.path()}}, temp.path());
  std::vector<std::string> names;
  for (const FoundFile& f : dos.find_all("*.HTX", 0)) {
    names.push_back(f.name);
    EXPECT_TRUE(dos.find_linux_path(f.name).has_value()) << f.name;
  }
  EXPECT_EQ(names, std::vector<std::string>{"good.htx"});
}

TEST(DosFindName, NameWithoutWildcardsFindsTheOneFileALookupWould) {
  test::TempDir temp;
  temp.write("manual.htx", "");
  temp.write("Manual.HTX", "");
  temp.write("only.txt", "");
  Dos dos({{'C', temp.path()}}, temp.path());
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    Names expected;
  };
  // MANUAL.HTX equals neither name exactly, so byte order decides: 'M' is 0x4D and 'm' is 0x6D,
  // which puts Manual.HTX first.
  const Case cases[] = {
      {"manual.htx", {"manual.htx"}},  // the exact name
      {"Manual.HTX", {"Manual.HTX"}},
      {"MANUAL.HTX", {"Manual.HTX"}},  // case-blind: the first in byte order
      {"ONLY.TXT", {"only.txt"}},
      {"NONE.TXT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Names names;
    for (const FoundFile& f : dos.find_all(c.pattern, 0)) names.push_back(f.name);
    EXPECT_EQ(names, c.expected);
    auto found = dos.find_linux_path(c.pattern);
    // Calling front() on an empty vector is undefined, so the case that finds nothing must not
    // reach it.
    if (!c.expected.empty()) {
      EXPECT_EQ(found, temp.file(c.expected.front()));
    }
  }
}

}  // namespace
}  // namespace htx::dos
