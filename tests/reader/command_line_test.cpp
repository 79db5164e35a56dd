#include "reader/command_line.h"

#include <gtest/gtest.h>

namespace htx {
namespace {

struct CardCase {
  const char* text;
  bool accepted;
  int topic;
  int card_index;
};

class CardArgumentTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardArgumentTest, AcceptsOnlyWellFormedTopicAndCard) {
  const CardCase& c = GetParam();
  auto card = parse_card_argument(c.text);
  ASSERT_EQ(card.has_value(), c.accepted) << c.text;
  if (card) {
    EXPECT_EQ(card->topic, c.topic);
    EXPECT_EQ(card->card_index, c.card_index);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CardArgumentTest,
                         ::testing::Values(CardCase{"12-3", true, 12, 2},
                                           CardCase{"1-1", true, 1, 0},
                                           CardCase{"9999-256", true, 9999, 255},
                                           CardCase{"x12-3y", true, 12, 2},
                                           CardCase{"12-0", false, 0, 0},
                                           CardCase{"12-257", false, 0, 0},
                                           CardCase{"12345-1", false, 0, 0},
                                           CardCase{"12-1000", false, 0, 0},
                                           CardCase{"0-5", false, 0, 0},
                                           CardCase{"-5", false, 0, 0},
                                           CardCase{"12--3", false, 0, 0},
                                           CardCase{"12-", false, 0, 0},
                                           CardCase{"12", false, 0, 0},
                                           CardCase{"12-3-4", false, 0, 0},
                                           CardCase{"manual", false, 0, 0}));

TEST(CommandLine, VersionEndsParsingEvenAfterANameAndUnknownOptions) {
  CommandLine line = parse_command_line({"MANUAL.HTX", "/zz", "/V", "/nm"}, false);
  EXPECT_TRUE(line.show_version);
  EXPECT_EQ(line.document_name, "MANUAL.HTX");
  EXPECT_FALSE(line.options.no_mouse);  // after V nothing is examined
}

TEST(CommandLine, HelpWordsAskForTheUsageAndEndParsing) {
  for (const char* word : {"-h", "/h", "-H", "/?", "-?"}) {
    const CommandLine line = parse_command_line({"MANUAL.HTX", word, "/nm"}, false);
    EXPECT_TRUE(line.show_usage) << word;
    EXPECT_FALSE(line.options.no_mouse) << word;
  }
  for (const char* word : {"/help", "-hh", "?", "/??"}) EXPECT_FALSE(parse_command_line({word}, false).show_usage) << word;
}

TEST(CommandLine, OptionsInAnyCaseAfterSlashOrMinus) {
  CommandLine line = parse_command_line({"-G", "/C", "/Ns", "-nM", "/gc"}, false);
  EXPECT_FALSE(line.show_version);
  EXPECT_TRUE(line.options.grey);
  EXPECT_TRUE(line.options.colour);
  EXPECT_TRUE(line.options.no_save);
  EXPECT_TRUE(line.options.no_mouse);
}

TEST(CommandLine, FirstNameWinsAndCardArgumentsAreNotNames) {
  CommandLine line = parse_command_line({"12-3", "first", "second", "12-0"}, false);
  ASSERT_TRUE(line.card);
  EXPECT_EQ(line.card->topic, 12);
  EXPECT_EQ(line.document_name, "first");
}

TEST(CommandLine, RejectedCardArgumentBecomesTheName) {
  EXPECT_EQ(parse_command_line({"12345-1"}, false).document_name, "12345-1");
}

TEST(CommandLine, AbsoluteLinuxPathIsANameNotAnOption) {
  CommandLine line = parse_command_line({"/home/u/x.htx", "/nm"}, false);
  EXPECT_EQ(line.document_name, "/home/u/x.htx");
  EXPECT_TRUE(line.options.no_mouse);
}

TEST(CommandLine, AppendedDocumentIgnoresNamesButKeepsCards) {
  CommandLine line = parse_command_line({"other.htx", "3-2"}, true);
  EXPECT_FALSE(line.document_name);
  ASSERT_TRUE(line.card);
  EXPECT_EQ(line.card->card_index, 1);
}

TEST(DocumentName, ExtensionRuleLooksOnlyAfterTheLastBackslash) {
  EXPECT_EQ(usable_document_name("MANUAL"), "MANUAL.HTX");
  EXPECT_EQ(usable_document_name("manual.htx"), "manual.htx");
  EXPECT_EQ(usable_document_name("docs.v2\\manual"), "docs.v2\\manual.HTX");
  EXPECT_EQ(usable_document_name("C:\\A.B\\X.Htx"), "C:\\A.B\\X.Htx");
  EXPECT_FALSE(usable_document_name("README.TXT"));
  EXPECT_FALSE(usable_document_name("dir\\notes.htxx"));
}

}  // namespace
}  // namespace htx
