// What a terminal is sent to put text on the clipboard.
#include "platform/backends/terminal/clipboard.h"

#include <gtest/gtest.h>

namespace htx::term {
namespace {

TEST(TerminalClipboard, Base64OfTheTextInsideOsc52) {
  const struct {
    const char* text;
    const char* base64;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"Caf\xc3\xa9\n", "Q2Fmw6kK"}, {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base64(c.text), c.base64);
  }
  EXPECT_EQ(clipboard_sequence("foo"), "\x1b]52;c;Zm9v\x1b\\");
}

}  // namespace
}  // namespace htx::term
