// The colour setup screen as a user meets it in the real reader: the
// screen itself, a colour changed on the mock-up and kept, cancelled or
// saved into the configuration file at its slot (every other byte kept),
// the monochrome box, a click on a sample, and a damaged colour record.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/shell/config.h"
#include "engine/shell/config_file.h"
#include "engine/ui/colours.h"
#include "support/golden.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

const char* const kHuesSource = R"(document HUES
topic 1
card 0
  line "Plain text to colour."
  line "{door 1 0|A door}"
)";

struct ColourDocument {
  TempDir dir;
  std::string error;
  bool ok = false;
  ColourDocument() { ok = build_source(kHuesSource, dir.path(), error, dir.path()); }
  ReaderRun read(const std::string& script, std::vector<std::string> options = {}) const {
    options.push_back("HUES.HTX");
    return run_reader(options, script, dir.path());
  }
  // The program writes its configuration file under its own name's case.
  std::string named(const std::string& upper_name) const {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (name == upper_name) return entry.path().filename().string();
    }
    return "";
  }
  std::string config() const {
    const std::string name = named("READER.CFG");
    return name.empty() ? "" : dir.read(name);
  }
};

// The two hex digits of a cell's attribute in a dump.
std::string attribute_at(const std::string& dump, int row, int col) {
  return line_of(dump, 26 + row).substr(size_t(col) * 2, 2);
}

// The colour setup from the Options menu.
const std::string kSetup = "Esc \"o\" Enter ";
// Into the colour box on Normal text's colour (8B: background 8, text 11),
// one sample right (text 12), assigned.
const std::string kNormalTextTo8C = "Tab Right Enter ";
// Where palette 2's attribute of slot 0 lies in a file this program writes:
// 48 header bytes, records 1 and 7 (3 bytes each), 8 to 12 (2 each), 13
// with an empty setup string (2), then 6: type, count, and the entries.
constexpr size_t kNormalTextColourByte = 48 + 3 + 3 + 5 * 2 + 2 + 2 + 3;

TEST(ColourSetupE2E, TheScreenShowsTheMockUpAndTheColourBox) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  expect_screen_matches_golden(doc.read(kSetup).dump, "reader", "ColourSetup_OnEntry");
}

TEST(ColourSetupE2E, MonochromeOffersFiveAttributes) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  expect_screen_matches_golden(doc.read(kSetup + "Tab Down", {"--display", "mda"}).dump, "reader",
                               "ColourSetup_MonochromeBox");
}

TEST(ColourSetupE2E, AChangeShowsOnTheMockUpAndIsKeptOrCancelled) {
  const struct {
    const char* name;
    std::string keys;
    const char* text_attribute;  // of the card's plain text afterwards
  } cases[] = {
      {"F10KeepsIt", kNormalTextTo8C + "F10", "8C"},
      {"EscCancelsIt", kNormalTextTo8C + "Esc", "8B"},
      {"EscAfterF4CancelsToo", kNormalTextTo8C + "F4 Esc", "8B"},
      {"F4GivesTheDefaultsBack", kNormalTextTo8C + "F4 F10", "8B"},
      {"F6GivesTheConfigurationsColoursBack", kNormalTextTo8C + "F6 F10", "8B"},
      // A click on a sample assigns it at once: row 2 + 8, text 12 at 49 + 2 * 11.
      {"AClickOnASampleAssignsIt", "click:71,10 F10", "8C"},
      {"RightButtonCancels", kNormalTextTo8C + "rclick:5,5", "8B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColourDocument doc;
    ASSERT_TRUE(doc.ok) << doc.error;
    const ReaderRun run = doc.read(kSetup + c.keys);
    EXPECT_EQ(attribute_at(run.dump, 0, 0), c.text_attribute) << run.dump;
    EXPECT_EQ(doc.named("READER.CFG"), "");
  }
  // On the mock-up, before leaving: the "Normal text" cells show it.
  ColourDocument doc;
  const ReaderRun shown = doc.read(kSetup + kNormalTextTo8C);
  EXPECT_EQ(attribute_at(shown.dump, 13, 2), "8C");
  EXPECT_EQ(attribute_at(shown.dump, 1, 60), "8C");  // the slot's name
}

TEST(ColourSetupE2E, F7SavesTheColourAtItsSlotInTheConfigurationFile) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  (void)doc.read(kSetup + "F7 F10");
  const std::string defaults = doc.config();
  ASSERT_EQ(defaults.size(), kNormalTextColourByte + 1 + 35 * 4 + 0u);
  EXPECT_EQ(uint8_t(defaults[kNormalTextColourByte]), 0x8B);
  (void)doc.read(kSetup + kNormalTextTo8C + "F7 Esc");
  std::string expected = defaults;
  expected[kNormalTextColourByte] = char(0x8C);
  EXPECT_EQ(doc.config(), expected);
  // Read at the next start: the card's text has the colour.
  EXPECT_EQ(attribute_at(doc.read("").dump, 0, 0), "8C");
  // With "ns" nothing is written.
  (void)doc.read(kSetup + "F4 F7 F10", {"/ns"});
  EXPECT_EQ(doc.config(), expected);
}

TEST(ColourSetupE2E, InMonochromeF7SavesTheMonochromeTable) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  // Normal text (07 here) to 0F, the row below it in the box.
  (void)doc.read(kSetup + "Tab Down Enter F7 F10", {"--display", "mda"});
  const std::string saved = doc.config();
  ASSERT_EQ(saved.size(), kNormalTextColourByte + 1 + 35 * 4 + 0u);
  EXPECT_EQ(uint8_t(saved[kNormalTextColourByte - 2]), 0x0F);  // palette 0
  EXPECT_EQ(uint8_t(saved[kNormalTextColourByte - 1]), 0x17);  // palettes 1 and 2 as they were
  EXPECT_EQ(uint8_t(saved[kNormalTextColourByte]), 0x8B);
}

TEST(ColourSetupE2E, SavingKeepsEveryOtherByteOfTheFile) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  ConfigState config;
  config.print.setup = "\x1b" "E";
  ColourTable colours;
  std::vector<uint8_t> written(kConfigMaxWrittenBytes);
  written.resize(write_configuration_bytes(config, colours, written));
  // Records this program only skips, before and after the colours: a
  // skipped word (type 2) and a counted block (type 16).
  std::string file(written.begin(), written.end());
  file.insert(kConfigRecordsOffset, std::string("\x02\x12\x34", 3));
  file += std::string("\x10\x03" "abc", 5);
  doc.dir.write("READER.CFG", file);
  (void)doc.read(kSetup + kNormalTextTo8C + "F7 F10");
  std::string expected = file;
  expected[3 + kNormalTextColourByte + 2] = char(0x8C);  // the setup string is 2 bytes longer
  EXPECT_EQ(doc.config(), expected);
  EXPECT_EQ(doc.named("READER.$$$"), "");
}

TEST(ColourSetupE2E, ADamagedColourRecordKeepsTheDefaults) {
  ColourDocument doc;
  ASSERT_TRUE(doc.ok) << doc.error;
  std::string file("\xEC\x21\xE6\xFF\xFF", 5);
  file.resize(kConfigRecordsOffset, '\0');
  // A colour record of 36 entries cut after the first: Normal text to 1F.
  file += std::string("\x06\x24\x10\x07\x17\x1F", 6);
  doc.dir.write("READER.CFG", file);
  EXPECT_EQ(attribute_at(doc.read("").dump, 0, 0), "8B");
}

}  // namespace
}  // namespace htx::test
