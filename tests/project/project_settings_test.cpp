// Every setting of a project file, read from text in memory: what each
// accepts, what it ignores, and the defaults that stand otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/project/project_file.h"

namespace htx {
namespace {

ProjectSettings read(const std::string& text) {
  ProjectSettings s;
  EXPECT_TRUE(read_project_text(s, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  return s;
}

struct SettingCase {
  const char* name;
  std::string text;  // lines joined by CR LF
  std::function<void(const ProjectSettings&)> check;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class ProjectSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ProjectSetting, IsReadAsItsRuleSays) { GetParam().check(read(GetParam().text)); }

const CardRef k31{3, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectSetting,
    ::testing::Values(
        SettingCase{"Defaults", "/ nothing set\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.home, (CardRef{1, 0}));
                      EXPECT_FALSE(s.home_designate.valid());
                      EXPECT_FALSE(s.help);
                      EXPECT_FALSE(s.print);
                      EXPECT_EQ(s.tbar, 1);
                      EXPECT_EQ(s.cbar, 0);
                      EXPECT_EQ(s.gbar, 0);
                      EXPECT_EQ(s.title_pos, (std::array<uint8_t, 2>{1, 1}));
                      EXPECT_EQ(s.topic_pos, (std::array<uint8_t, 2>{0, 0}));
                      EXPECT_FALSE(s.frame_on);
                      EXPECT_EQ(s.switches, 0);
                      EXPECT_EQ(s.tbar_script, default_top_bar_script());
                      EXPECT_TRUE(s.cbar_script.empty());
                      EXPECT_TRUE(s.extension.empty());
                    }},
        SettingCase{"HomeAnyCaseWithBlanks", "home   =   12-5\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.home, (CardRef{12, 4})); }},
        SettingCase{"HomeSkipsOtherCharacters", "HOME=t3-c1\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.home, k31); }},
        SettingCase{"HomeThatDoesNotParseKeepsTheDefault", "HOME=3-257\r\nHOME=abc\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.home, (CardRef{1, 0})); }},
        SettingCase{"HomeDesignate", "HOMEDESIGNATE=7-2\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.home_designate, (CardRef{7, 1})); }},
        SettingCase{"HelpWithMarker", "HELP=!3-1\r\n",
                    [](const ProjectSettings& s) {
                      ASSERT_TRUE(s.help);
                      EXPECT_EQ(*s.help, k31);
                      EXPECT_TRUE(s.help_marker);
                    }},
        SettingCase{"HelpMarkerWithoutACard", "HELP=!nothing\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_FALSE(s.help);
                      EXPECT_TRUE(s.help_marker);
                    }},
        SettingCase{"HelpMarkerStaysWithALaterPlainHelp", "HELP=!x\r\nHELP=3-1\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.help, k31);
                      EXPECT_TRUE(s.help_marker);
                    }},
        SettingCase{"PrintShorterThan13", "PRINT=ABCDEFGHIJKL\r\nPRINT=ABCDEFGHIJKLM\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.print, "ABCDEFGHIJKL"); }},
        SettingCase{"TitleKeepsTrailingBlanks", "TITLE=  My demo  \r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title, "My demo  "); }},
        SettingCase{"TitleOf41IsIgnored", "TITLE=short\r\nTITLE=" + std::string(41, 'x') + "\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title, "short"); }},
        SettingCase{"Password", "PASSWORD=secret\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.password, "secret"); }},
        SettingCase{"ExtensionExactlyThree", "EXTENSION=HT\r\nEXTENSION=DOCS\r\nEXTENSION=ABC\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.extension, "ABC"); }},
        SettingCase{"RespathShorterThan81",
                    "RESPATH=C:\\PICS;D:\\\r\nRESPATH=" + std::string(81, 'p') + "\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.respath, "C:\\PICS;D:\\"); }},
        SettingCase{"EverySwitch",
                    "SCROLLALL=1\r\nKEYSTYLE=1\r\nFASTBUTTONS=1\r\nYOURCOLORS=1\r\nHIDEHOME=1\r\n"
                    "NOHOTHELP=1\r\nNOHOTDLG=1\r\nNOHOTPRN=1\r\nNOHOTEXIT=1\r\nNOHOTMENU=1\r\n"
                    "NOPRINTING=1\r\nNOSHELL=1\r\nNOSAVES=1\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.switches, 0x1FFF); }},
        SettingCase{"SwitchOnlyByOne", "SCROLLALL=2\r\nKEYSTYLE=yes\r\nNOSAVES=1x\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.switches, project_switch::kNoSaves); }},
        SettingCase{"SwitchCannotBeTurnedOff", "NOSHELL=1\r\nNOSHELL=0\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.switches, project_switch::kNoShell); }},
        SettingCase{"TbarTwoIsIgnored", "TBAR=2\r\n", [](const ProjectSettings& s) { EXPECT_EQ(s.tbar, 1); }},
        SettingCase{"TbarZeroTurnsItOff", "TBAR=0\r\n", [](const ProjectSettings& s) { EXPECT_EQ(s.tbar, 0); }},
        SettingCase{"TbarWithoutADigitTurnsItOff", "TBAR=on\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.tbar, 0); }},
        SettingCase{"CbarOneTwoAndIgnored", "CBAR=2\r\nCBAR=0\r\nCBAR=3\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.cbar, 2); }},
        SettingCase{"Gbar", "GBAR=1\r\nGBAR=7\r\n", [](const ProjectSettings& s) { EXPECT_EQ(s.gbar, 1); }},
        SettingCase{"TframeAllZeroLeavesTheFrameOff", "TFRAME=0000\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.frame, (std::array<uint8_t, 4>{0, 0, 0, 0}));
                      EXPECT_FALSE(s.frame_on);
                    }},
        SettingCase{"TframeTurnsTheFrameOn", "TFRAME=0120\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.frame, (std::array<uint8_t, 4>{0, 1, 2, 0}));
                      EXPECT_TRUE(s.frame_on);
                    }},
        SettingCase{"TframeBadDigitKeepsWhatCameBefore", "TFRAME=2222\r\nTFRAME=013x\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.frame, (std::array<uint8_t, 4>{0, 1, 2, 2}));
                    }},
        SettingCase{"TframeBadDigitDoesNotTurnTheFrameOn", "TFRAME=013x\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.frame, (std::array<uint8_t, 4>{0, 1, 0, 0}));
                      EXPECT_FALSE(s.frame_on);
                    }},
        SettingCase{"TframeOfFiveDigitsDoesNotTurnItOn", "TFRAME=11111\r\n",
                    [](const ProjectSettings& s) { EXPECT_FALSE(s.frame_on); }},
        SettingCase{"TitlePosOfThreeCharactersIsIgnored", "TITLEPOS=5 3\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title_pos, (std::array<uint8_t, 2>{1, 1})); }},
        SettingCase{"TitlePosBadPlaceKeepsTheOldPlace", "TITLEPOS=53\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title_pos, (std::array<uint8_t, 2>{1, 2})); }},
        SettingCase{"TitlePosBadAlignmentDropsTheValue", "TITLEPOS=34\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title_pos, (std::array<uint8_t, 2>{1, 1})); }},
        SettingCase{"TopicPos", "TOPICPOS=41\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.topic_pos, (std::array<uint8_t, 2>{4, 0})); }},
        SettingCase{"TopicPosBadPlaceStaysAbsent", "TOPICPOS=03\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.topic_pos, (std::array<uint8_t, 2>{0, 2})); }},
        SettingCase{"TbarScrTooLongLeavesNoScript", "TBARSCR=" + std::string(250, 'x') + "\r\n",
                    [](const ProjectSettings& s) { EXPECT_TRUE(s.tbar_script.empty()); }},
        SettingCase{"TbarScrOf249", "TBARSCR=" + std::string(249, 'x') + "\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.tbar_script.size(), 249u); }},
        SettingCase{"CbarScrTooLongKeepsTheOldOne",
                    "CBARSCR={Go|home}\r\nCBARSCR=" + std::string(250, 'x') + "\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.cbar_script, "{Go|home}"); }},
        SettingCase{"LaterLineWins", "TITLE=one\r\nTITLE=two\r\n",
                    [](const ProjectSettings& s) { EXPECT_EQ(s.title, "two"); }},
        SettingCase{"SkippedLines",
                    "/TITLE=comment\r\n\r\nTITLE two\r\nWHATEVER=1\r\nJUMP=3-1\r\n=value\r\nHOME:3-1\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_TRUE(s.title.empty());
                      EXPECT_EQ(s.home, (CardRef{1, 0}));
                    }},
        SettingCase{"LastLineWithoutCrLf", "TITLE=first\r\nHOME=3-1",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.title, "first");
                      EXPECT_EQ(s.home, k31);
                    }},
        SettingCase{"LoneLineFeedStaysInTheValue", "TITLE=a\nHOME=3-1\r\n",
                    [](const ProjectSettings& s) {
                      EXPECT_EQ(s.title, "a\nHOME=3-1");
                      EXPECT_EQ(s.home, (CardRef{1, 0}));
                    }}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST(ProjectText, NeedsACrLfSomewhereAndNoCompiledMark) {
  ProjectSettings s;
  const std::string comments_only = "/ one\n/ two";
  EXPECT_FALSE(read_project_text(s, std::span(reinterpret_cast<const uint8_t*>(comments_only.data()),
                                               comments_only.size())));
  const std::string with_one = "/ one\r\n/ two";
  EXPECT_TRUE(read_project_text(s, std::span(reinterpret_cast<const uint8_t*>(with_one.data()), with_one.size())));
  const std::string compiled = "\xEC\r\nTITLE=x\r\n";
  EXPECT_FALSE(read_project_text(s, std::span(reinterpret_cast<const uint8_t*>(compiled.data()), compiled.size())));
  EXPECT_FALSE(read_project_text(s, {}));
}

}  // namespace
}  // namespace htx
