// LOOKFOR: the existence test and the search, with files found in the
// current directory or on the resource path whatever their case, and a
// string found across the border of two chunks of the file.
#include <gtest/gtest.h>

#include "engine/actions/look_for.h"
#include "support/action_script.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// The list says in the card it jumps to whether LOOKFOR succeeded.
std::string tell(const std::string& look) { return look + "\nIF OKAY GOTO 1\nJUMP 1 1\n:1\nJUMP 1 2\n"; }

ScriptOutcome look_in(const TempDir& files, const std::string& look) {
  ScriptSetup setup;
  const std::string dir = files.path();
  setup.prepare = [dir](Context& ctx) { ctx.document->resource_path = ctx.dos.to_dos_path("/nowhere") + ";" + ctx.dos.to_dos_path(dir); };
  return run_script(tell(look), "", setup);
}

TEST(ActionLookFor, FindsFilesAndTheirText) {
  TempDir files;
  files.write("notes.txt", "The quick brown fox.");
  // A string that straddles the border of the first two chunks.
  std::string big(kLookForChunk - 75, 'a');
  const std::string needle(150, 'n');
  big += needle + std::string(5000, 'b');
  files.write("BIG.TXT", big);
  const struct {
    const char* name;
    std::string look;
    int card;  // 2 found, 1 not
  } cases[] = {
      {"ExistingFileWhateverItsCase", "LOOKFOR \"NOTES.TXT\"", 2},
      {"MissingFile", "LOOKFOR \"MISSING.TXT\"", 1},
      {"TextInTheFile", "LOOKFOR \"notes.txt\" \"brown\"", 2},
      {"SearchIsCaseSensitive", "LOOKFOR \"notes.txt\" \"Brown\"", 1},
      {"TextInAMissingFile", "LOOKFOR \"MISSING.TXT\" \"brown\"", 1},
      {"AcrossTheChunkBorder", "LOOKFOR \"big.txt\" \"" + needle + "\"", 2},
      {"LongerThanTheFile", "LOOKFOR \"notes.txt\" \"The quick brown fox. And more\"", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptOutcome out = look_in(files, c.look);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
    // No message, whatever happened.
    EXPECT_EQ(screen_rows(out.dump).find("Unable"), std::string::npos);
  }
}

TEST(ActionLookFor, ByteSearch) {
  const std::string text = "abcabd";
  const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  EXPECT_TRUE(bytes_hold(bytes, "abd"));
  EXPECT_TRUE(bytes_hold(bytes, "abcabd"));
  EXPECT_FALSE(bytes_hold(bytes, "abcabdx"));
  EXPECT_FALSE(bytes_hold(bytes, "abe"));
  EXPECT_FALSE(bytes_hold(bytes.first(2), "abc"));
}

// The search agrees with a plain one on every length and every place,
// across the sixteen-byte steps it takes.
TEST(ActionLookFor, ByteSearchAgreesWithAPlainSearch) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += char('a' + (i * 7 + i / 13) % 5);
  const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (size_t length = 1; length <= 40; ++length)
    for (size_t at = 0; at + length <= text.size(); at += 3) {
      std::string pattern = text.substr(at, length);
      EXPECT_TRUE(bytes_hold(bytes, pattern)) << length << " " << at;
      pattern.back() = 'z';  // a byte the text does not have
      EXPECT_FALSE(bytes_hold(bytes, pattern)) << length << " " << at;
      if (length == 1) continue;
      pattern.front() = 'z';
      pattern.back() = text[at + length - 1];
      EXPECT_FALSE(bytes_hold(bytes, pattern)) << length << " " << at;
    }
  EXPECT_TRUE(bytes_hold(bytes, ""));
}

}  // namespace
}  // namespace htx::test
