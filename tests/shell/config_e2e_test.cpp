// The configuration file as the real reader meets it: its colours and the
// "g" option on the screen of a failed start's message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shell/config_file.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

// The attribute of a cell in a dump: the attribute block follows the 25
// text lines and an empty line.
int dump_attr(const std::string& dump, int row, int col) {
  size_t pos = 0;
  for (int line = 0; line < 26 + row; ++line) pos = dump.find('\n', pos) + 1;
  return std::stoi(dump.substr(pos + col * 2, 2), nullptr, 16);
}

TEST(ConfigEndToEnd, UserColoursShowAndGreyPicksTheirOtherPalette) {
  test::TempDir dir;
  ConfigState config;
  ColourTable colours;
  colours.user[1][kMessageText] = 0x3B;
  colours.user[2][kMessageText] = 0x2E;
  std::vector<uint8_t> bytes(kConfigMaxWrittenBytes);
  bytes.resize(write_configuration_bytes(config, colours, bytes));
  dir.write("READER.CFG", std::string(bytes.begin(), bytes.end()));

  // No document here: the start fails with a message box in Message text.
  const test::ReaderRun colour = test::run_reader({}, "", dir.path());
  ASSERT_FALSE(colour.dump.empty()) << colour.output;
  EXPECT_EQ(dump_attr(colour.dump, 10, 40), 0x2E);

  const test::ReaderRun grey = test::run_reader({"/g"}, "", dir.path());
  ASSERT_FALSE(grey.dump.empty()) << grey.output;
  EXPECT_EQ(dump_attr(grey.dump, 10, 40), 0x3B);

  // A damaged file is passed over: the colour display's defaults are back.
  dir.write("READER.CFG", "not a configuration file");
  const test::ReaderRun plain = test::run_reader({}, "", dir.path());
  EXPECT_EQ(dump_attr(plain.dump, 10, 40), 0x4F);
}

}  // namespace
}  // namespace htx
