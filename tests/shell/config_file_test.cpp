#include "engine/shell/config_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace htx {
namespace {

using Bytes = std::vector<uint8_t>;

// A configuration file: the magic with `version`, 43 unused bytes, records.
Bytes config_file(std::initializer_list<uint8_t> records, uint8_t version = 0x21) {
  Bytes file{0xEC, version, 0xE6, 0xFF, 0xFF};
  file.resize(kConfigRecordsOffset, 0);
  file.insert(file.end(), records.begin(), records.end());
  return file;
}

struct ReadCase {
  const char* name;
  Bytes file;
  bool accepted;
  bool read_to_end;
  uint16_t flags;        // ConfigFlags afterwards (0 before)
  uint16_t page_length;  // 66 before
  uint16_t left_margin;  // 0 before
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ConfigRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ConfigRead, AppliesRecordsUntilTheEnd) {
  const ReadCase& c = GetParam();
  ConfigState config;
  ColourTable colours;
  const ConfigReadResult result = read_configuration_bytes(c.file, config, colours);
  EXPECT_EQ(result.accepted, c.accepted);
  EXPECT_EQ(result.read_to_end, c.read_to_end);
  EXPECT_EQ(config.ConfigFlags, c.flags);
  EXPECT_EQ(config.print.page_length, c.page_length);
  EXPECT_EQ(config.print.left_margin, c.left_margin);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigRead,
    testing::Values(
        ReadCase{"AllRecordsReadToTheEnd", config_file({1, 0x00, 0x1C, 8, 60, 11, 5}), true, true, 0x1C, 60, 5},
        ReadCase{"OlderVersionIsIgnored", config_file({1, 0x00, 0x1C, 8, 60}, 0x20), false, false, 0, 66, 0},
        ReadCase{"NewerVersionIsRead", config_file({8, 72}, 0x22), true, true, 0, 72, 0},
        ReadCase{"EndRecordStopsBeforeTheEnd", config_file({1, 0x00, 0x04, 8, 60, 15, 11, 5}), true, false, 0x04, 60, 0},
        ReadCase{"TypeZeroEndsToo", config_file({8, 60, 0, 11, 5}), true, false, 0, 60, 0},
        ReadCase{"UnknownTypeEndsToo", config_file({8, 60, 17, 11, 5}), true, false, 0, 60, 0},
        ReadCase{"SkippedRecordsKeepTheirSizes",
                 config_file({2, 8, 8, 3, 8, 4, 2, 8, 8, 5, 8, 8, 14, 8, 8, 16, 1, 8, 8, 61}), true, true, 0, 61, 0},
        ReadCase{"RecordCutByTheEndIsNotApplied", config_file({8, 60, 1, 0x00}), true, false, 0, 60, 0},
        ReadCase{"CountCutByTheEndStops", config_file({8, 60, 13, 9, 'A'}), true, false, 0, 60, 0},
        ReadCase{"StoredReadToEndBitIsNotBelieved", config_file({1, 0x00, 0x84, 15}), true, false, 0x04, 66, 0},
        ReadCase{"HeaderAloneIsReadToTheEnd", config_file({}), true, true, 0, 66, 0},
        ReadCase{"FileCutInsideItsHeaderIsIgnored", Bytes{0xEC, 0x21, 0xE6, 0xFF, 0xFF, 0, 0}, false, false, 0, 66, 0},
        ReadCase{"EmptyFileIsIgnored", Bytes{}, false, false, 0, 66, 0}),
    [](const auto& info) { return info.param.name; });

// A file of exactly the size limit: two-byte skipped records, then one that
// sets the page length to 50.
Bytes file_at_limit() {
  Bytes file = config_file({});
  while (file.size() + 2 < kSettingsFileMaxBytes) file.insert(file.end(), {3, 0});
  file.insert(file.end(), {8, 50});
  return file;
}

TEST(ConfigRead, FileOfTheLimitIsReadOneByteMoreIsNot) {
  ConfigState config;
  ColourTable colours;
  const Bytes at_limit = file_at_limit();
  ASSERT_EQ(at_limit.size(), kSettingsFileMaxBytes);
  EXPECT_TRUE(read_configuration_bytes(at_limit, config, colours).accepted);
  EXPECT_EQ(config.print.page_length, 50);

  ConfigState other;
  Bytes over = at_limit;
  over.push_back(15);
  ASSERT_EQ(over.size(), kSettingsFileMaxBytes + 1);
  EXPECT_FALSE(read_configuration_bytes(over, other, colours).accepted);
  EXPECT_EQ(other.print.page_length, 66);
}

TEST(ConfigRead, SetupStringAndColoursAreTaken) {
  ConfigState config;
  config.print.setup = "27,64";
  ColourTable colours;
  // An empty setup record leaves the string; a colour record fills the
  // working tables (Message text, id 112).
  Bytes file = config_file({13, 0, 6, 1, 112, 0x70, 0x1E, 0x2F, 7, 0x00, 0x02, 9, 3, 10, 4, 12, 7});
  ConfigReadResult result = read_configuration_bytes(file, config, colours);
  EXPECT_TRUE(result.user_colours);
  EXPECT_EQ(config.print.setup, "27,64");
  EXPECT_EQ(config.print.target, 2);
  EXPECT_EQ(config.print.top_margin, 3);
  EXPECT_EQ(config.print.bottom_margin, 4);
  EXPECT_EQ(config.print.page_delay, 7);
  EXPECT_EQ(colours.user[0][kMessageText], 0x70);
  EXPECT_EQ(colours.user[1][kMessageText], 0x1E);
  EXPECT_EQ(colours.user[2][kMessageText], 0x2F);
  EXPECT_EQ(colours.author, default_palettes());

  file = config_file({13, 3, '2', '7', ','});
  read_configuration_bytes(file, config, colours);
  EXPECT_EQ(config.print.setup, "27,");
}

TEST(ConfigWrite, LayoutIsHeaderThenRecordsInTheirOrder) {
  ConfigState config;
  config.ConfigFlags = 0x88;  // bit 7 is this run's, not the file's
  config.print.setup = "AB";
  ColourTable colours;
  Bytes out(kConfigMaxWrittenBytes);
  const size_t bytes = write_configuration_bytes(config, colours, out);
  out.resize(bytes);
  ASSERT_EQ(bytes, kConfigRecordsOffset + 3 + 3 + 5 * 2 + 2 + 2 + 1 + kColourRecordBytes);
  const Bytes header{0xEC, 0x21, 0xE6, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), out.begin()));
  EXPECT_TRUE(std::all_of(out.begin() + 5, out.begin() + kConfigRecordsOffset, [](uint8_t b) { return b == 0; }));
  const Bytes records{1, 0x00, 0x08, 7, 0x00, 0x01, 8, 66, 9, 0, 10, 0, 11, 0, 12, 0, 13, 2, 'A', 'B', 6, 36};
  EXPECT_TRUE(std::equal(records.begin(), records.end(), out.begin() + kConfigRecordsOffset));
  EXPECT_EQ(out[out.size() - 4], 45);  // the last slot's identifier ends the file
}

TEST(ConfigWrite, SavedFileLoadsBackTheSameSettings) {
  ConfigState saved;
  saved.ConfigFlags = 0x1C;
  saved.print.target = 0;
  saved.print.page_length = 72;
  saved.print.top_margin = 2;
  saved.print.bottom_margin = 3;
  saved.print.left_margin = 8;
  saved.print.page_delay = 5;
  saved.print.setup = "27,88,87";
  ColourTable colours;
  colours.user[0][kDoorLink] = 0x0F;
  colours.user[1][kLabel] = 0x2E;
  colours.user[2][kSelectionBar] = 0xE1;
  Bytes out(kConfigMaxWrittenBytes);
  out.resize(write_configuration_bytes(saved, colours, out));

  ConfigState loaded;
  ColourTable reloaded;
  const ConfigReadResult result = read_configuration_bytes(out, loaded, reloaded);
  EXPECT_TRUE(result.read_to_end);
  EXPECT_EQ(loaded.ConfigFlags, saved.ConfigFlags);
  EXPECT_EQ(loaded.print, saved.print);
  EXPECT_EQ(reloaded.user, colours.user);
}

TEST(ConfigWrite, LongestSetupStringIsCutToItsCount) {
  ConfigState config;
  config.print.setup = std::string(300, '1');
  ColourTable colours;
  Bytes out(kConfigMaxWrittenBytes);
  out.resize(write_configuration_bytes(config, colours, out));
  ConfigState loaded;
  ASSERT_TRUE(read_configuration_bytes(out, loaded, colours).read_to_end);
  EXPECT_EQ(loaded.print.setup, std::string(255, '1'));
  Bytes small(kConfigMaxWrittenBytes - 1);
  EXPECT_EQ(write_configuration_bytes(config, colours, small), 0u);
}

// Saving over an existing file: the records this program writes carry the
// values in force wherever they stand, everything else stays as it was.
TEST(ConfigWrite, SavingOverAFileKeepsWhatItDoesNotWrite) {
  ConfigState config;
  config.print.page_length = 60;
  ColourTable colours;
  colours.user[2][kNormalText] = 0x1E;
  Bytes fresh(kConfigMaxWrittenBytes);
  fresh.resize(write_configuration_bytes(config, colours, fresh));
  // The records of `fresh` by type, as the update writes them.
  auto record = [&](uint8_t type) {
    for (size_t pos = kConfigRecordsOffset; pos < fresh.size();) {
      const uint8_t t = fresh[pos];
      const size_t size = 1 + (t == 6    ? 1 + size_t(fresh[pos + 1]) * 4
                               : t == 13 ? 1 + size_t(fresh[pos + 1])
                               : t == 1 || t == 7 ? 2 : 1);
      if (t == type) return Bytes(fresh.begin() + long(pos), fresh.begin() + long(pos + size));
      pos += size;
    }
    return Bytes();
  };
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Bytes header = config_file({}, 0x23);  // a later version, kept
  const Bytes all_but_colours = join({record(1), record(7), record(8), record(9), record(10), record(11),
                                      record(12), record(13)});
  const Bytes skipped{2, 0x12, 0x34, 16, 2, 'x', 'y'};
  const Bytes old_colours{6, 1, 16, 0x07, 0x17, 0x4F};
  const struct {
    const char* name;
    Bytes old;
    Bytes expected;
  } cases[] = {
      {"NotAConfigurationFile", Bytes{1, 2, 3}, fresh},
      {"SkippedRecordsStayWhereTheyAre",
       join({header, skipped, record(8), all_but_colours, old_colours, Bytes{3, 9}}),
       join({header, skipped, record(8), all_but_colours, record(6), Bytes{3, 9}})},
      {"MissingRecordsGoBeforeTheEndRecord", join({header, Bytes{8, 50}, Bytes{15, 'r', 'e', 's', 't'}}),
       join({header, record(8), record(1), record(7), record(9), record(10), record(11), record(12), record(13),
             record(6), Bytes{15, 'r', 'e', 's', 't'}})},
      {"ARecordCutShortIsLeftBehindTheNewOnes", join({header, Bytes{6, 36, 16, 1}}),
       join({header, all_but_colours, record(6), Bytes{6, 36, 16, 1}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(update_configuration_bytes(c.old, config, colours), c.expected);
  }
}

}  // namespace
}  // namespace htx
