/*
 * Checks the functions that pull one setting out of raw settings text, and those that build the
 * companion file names of a document. A case holds a complete file as a string; bytes_of hands it
 * to ini_main_directory or project_resource_path as bytes, so no file on disk takes part. The
 * expected result is an optional, where nullopt means that the text gave no usable value. The file
 * names come from a plain table that runs in a single test.
 */
#include "engine/shell/settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/shell/config.h"

namespace htx {
namespace {

// The span points into text and owns nothing, so the string must outlive it. Here the strings
// belong to the test parameter, which lives through the whole call.
std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct TextCase {
  const char* name;
  std::string file;
  std::optional<std::string> value;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure, not the
// file text, which can run to more than 10000 characters.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class IniMain : public testing::TestWithParam<TextCase> {};

TEST_P(IniMain, GivesTheFirstVolumeDirectory) {
  EXPECT_EQ(ini_main_directory(bytes_of(GetParam().file)), GetParam().value);
}

const std::string kLongLine(10000, 'Q');  // far past any line buffer, within the file limit

INSTANTIATE_TEST_SUITE_P(
    Files, IniMain,
    testing::Values(
        TextCase{"DriveLetterBecomesItsRoot", "MAIN=D\r\n", "D:\\"},
        TextCase{"DotAloneIsTheCurrentDirectoryNotADrive", "MAIN=.\r\n", ".\\"},
        TextCase{"BackslashAloneIsTheRootNotADrive", "MAIN=\\\r\n", "\\"},
        TextCase{"BlanksAroundTheSignAndBackslashAdded", "MAIN = \\BOOKS\r\n", "\\BOOKS\\"},
        TextCase{"TrailingBackslashIsKept", "main=C:\\VOL\\\r\n", "C:\\VOL\\"},
        TextCase{"CharactersBeforeTheSignAndValueEndsAtABlank", "MainDir=E:\\X more\r\n", "E:\\X\\"},
        TextCase{"OnlyTheFirstMainLineCounts", "[Setup]\r\nMAIN=A\r\nMAIN=B\r\n", "A:\\"},
        TextCase{"LastLineWithoutCrLf", "TITLE=x\r\nMAIN=F:\\DISK1", "F:\\DISK1\\"},
        TextCase{"MainMustStartTheLine", "XMAIN=D\r\n", std::nullopt},
        TextCase{"ThreeLettersAreNotMain", "MAI=D\r\n", std::nullopt},
        TextCase{"MainWithoutSignIsNotAnEntry", "MAIN D\r\nMAIN=G\r\n", "G:\\"},
        TextCase{"EmptyValueKeepsTheDefault", "MAIN=\r\n", std::nullopt},
        TextCase{"OverlongLineIsReadSafely", kLongLine + "\r\nMAIN=H\r\n", "H:\\"},
        TextCase{"OverlongValueKeepsTheDefault", "MAIN=" + std::string(300, 'V') + "\r\n", std::nullopt},
        TextCase{"FileOverTheLimitIsNotRead", "MAIN=D\r\n" + std::string(kSettingsFileMaxBytes, ' '),
                 std::nullopt},
        TextCase{"EmptyFile", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

class ProjectRespath : public testing::TestWithParam<TextCase> {};

TEST_P(ProjectRespath, GivesTheResourcePath) {
  EXPECT_EQ(project_resource_path(bytes_of(GetParam().file)), GetParam().value);
}

// Unlike MAIN, the value gets no backslash added. The first RESPATH line settles the result even
// when its value is too long: with 81 characters the answer is nullopt, and the good RESPATH=B
// after it is not tried.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectRespath,
    testing::Values(
        TextCase{"PathListIsTakenWhole", "RESPATH=C:\\PICS;D:\\ART\r\n", "C:\\PICS;D:\\ART"},
        TextCase{"SlashLineIsAComment", "/RESPATH=C:\\OLD\r\n", std::nullopt},
        TextCase{"AnyCaseAndBlanksAroundTheSign", "respath = C:\\A\r\n", "C:\\A"},
        TextCase{"KeyThatBeginsWithRespath", "RESPATHS=Q\r\n", "Q"},
        TextCase{"FirstLineCountsAfterOthers", "\r\n/ comment\r\nTITLE=Book\r\nRESPATH=A\r\nRESPATH=B\r\n", "A"},
        TextCase{"EightyCharactersAreTaken", "RESPATH=" + std::string(80, 'p') + "\r\n", std::string(80, 'p')},
        TextCase{"EightyOneAreIgnored", "RESPATH=" + std::string(81, 'p') + "\r\nRESPATH=B\r\n", std::nullopt},
        TextCase{"CompiledFileIsIgnored", "\xEC" "RESPATH=X\r\n", std::nullopt},
        TextCase{"FileWithoutTheKey", "TITLE=Book\r\nHOME=1-1\r\n", std::nullopt},
        TextCase{"OverlongLineIsReadSafely", kLongLine + "\r\nRESPATH=R\r\n", "R"},
        TextCase{"FileOverTheLimitIsNotRead", "RESPATH=X\r\n" + std::string(kSettingsFileMaxBytes, ' '),
                 std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct NameCase {
  const char* document;
  const char* ini;
  const char* project;
  const char* directory;
};

TEST(DocumentFileNames, IniProjectAndDirectoryFollowTheDocument) {
  const NameCase cases[] = {
      {"C:\\DOCS\\MANUAL.HTX", "C:\\DOCS\\MANUAL.INI", "C:\\DOCS\\MANUAL.PRJ", "C:\\DOCS\\"},
      {"C:\\DOCS.V2\\MANUAL.HTX", "C:\\DOCS.V2\\MANUAL.INI", "C:\\DOCS.PRJ", "C:\\DOCS.V2\\"},
      {"MANUAL.HTX", "MANUAL.INI", "MANUAL.PRJ", ""},
      {"C:\\DOCS.V2\\MANUAL", "C:\\DOCS.V2\\MANUAL.INI", "C:\\DOCS.PRJ", "C:\\DOCS.V2\\"},
      // "." and ".." name no file: the project is named after the document.
      {"..\\BOOKS\\MANUAL.HTX", "..\\BOOKS\\MANUAL.INI", "..\\BOOKS\\MANUAL.PRJ", "..\\BOOKS\\"},
      {".\\MANUAL.HTX", ".\\MANUAL.INI", ".\\MANUAL.PRJ", ".\\"},
      {"..\\DOCS.V2\\MANUAL.HTX", "..\\DOCS.V2\\MANUAL.INI", "..\\DOCS.PRJ", "..\\DOCS.V2\\"},
      // A directory that only a Linux name can give, such as a hidden one.
      {"C:\\HOME\\ANN\\.LOCAL\\READER", "C:\\HOME\\ANN\\.LOCAL\\READER.INI",
       "C:\\HOME\\ANN\\.LOCAL\\READER.PRJ", "C:\\HOME\\ANN\\.LOCAL\\"},
  };
  // The INI name changes or adds the extension of the last path component, while the project name
  // is cut at the first dot that follows a name: C:\DOCS.V2\MANUAL.HTX gives C:\DOCS.V2\MANUAL.INI
  // but C:\DOCS.PRJ. The dot that opens .LOCAL does not cut.
  for (const NameCase& c : cases) {
    EXPECT_EQ(ini_file_name(c.document), c.ini) << c.document;
    EXPECT_EQ(project_file_name(c.document), c.project) << c.document;
    EXPECT_EQ(directory_part(c.document), c.directory) << c.document;
  }
}

}  // namespace
}  // namespace htx
