// The printer port's destinations: what a file gets across print runs,
// which destinations are not ready, and how a command's failure is told.
#include "platform/pc/printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace htx::pc {
namespace {

// One print run of `text`; the status of the start, and what end_run said.
struct RunResult {
  uint8_t start = 0;
  bool all_sent = true;
  std::string report;
};

RunResult print_run(PrinterPort& port, const std::string& text, const std::string& setup = "") {
  RunResult r;
  r.start = port.start_run();
  if (!printer_status_ready(r.start)) return r;
  for (const char c : setup) r.all_sent &= !printer_status_failed(port.send(uint8_t(c), true));
  for (const char c : text) r.all_sent &= !printer_status_failed(port.send(uint8_t(c), false));
  r.report = port.end_run();
  return r;
}

TEST(PrinterPort, AFileGetsEveryByteAppendedRunAfterRun) {
  test::TempDir dir;
  const auto port = make_printer_port(dir.file("lp.out"), false);
  ASSERT_TRUE(port);
  EXPECT_EQ(print_run(*port, "one\r\n", "\x1b@").report, "");
  EXPECT_EQ(print_run(*port, std::string("two \x82\r\n")).report, "");
  EXPECT_EQ(dir.read("lp.out"), "\x1b@one\r\ntwo \x82\r\n");
}

TEST(PrinterPort, DestinationsThatCannotBeOpenedAreNotReady) {
  test::TempDir dir;
  dir.make_dir("adir");
  for (const std::string& dest : {dir.file("adir"), std::string("/dev/htx-no-such-port"), dir.file("none/lp.out"),
                                 std::string("|htx-no-such-command"), dir.file("plain.txt").insert(0, "|")}) {
    SCOPED_TRACE(dest);
    const auto port = make_printer_port(dest, false);
    ASSERT_TRUE(port);
    EXPECT_FALSE(printer_status_ready(port->start_run()));
  }
  EXPECT_FALSE(make_printer_port(std::string("|   "), false)) << "a command of no words is no printer";
}

// lp is looked for at the first print, not when the port is made: a run
// that never prints never searches the PATH.
TEST(PrinterPort, WithoutLpOnThePathThereIsNoPrinter) {
  test::TempDir dir;
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  setenv("PATH", dir.path().c_str(), 1);
  EXPECT_EQ(make_printer_port(std::nullopt, false)->start_run(), kPrinterAbsent);
  const auto port = make_printer_port(std::nullopt, false);
  dir.write("lp", "#!/bin/sh\n/bin/cat >" + dir.file("printed") + "\n");
  chmod(dir.file("lp").c_str(), 0755);
  EXPECT_TRUE(printer_status_ready(port->start_run()));
  port->send('A', false);
  EXPECT_EQ(port->end_run(), "");
  EXPECT_EQ(dir.read("printed"), "A");
  setenv("PATH", path.c_str(), 1);
}

TEST(PrinterPort, ACommandsFailureIsToldWithItsStatus) {
  test::TempDir dir;
  dir.write("fail.sh", "#!/bin/sh\ncat >/dev/null\necho 'tray empty' >&2\nexit 4\n");
  chmod(dir.file("fail.sh").c_str(), 0755);
  dir.write("kill.sh", "#!/bin/sh\nkill -TERM $$\n");
  chmod(dir.file("kill.sh").c_str(), 0755);
  const struct {
    const char* name;
    std::string command;
    std::string report;
  } cases[] = {
      {"ExitStatus", "|" + dir.file("fail.sh"), "The printer command " + dir.file("fail.sh") + " ended with status 4: tray empty"},
      {"Signal", "|" + dir.file("kill.sh"), "The printer command " + dir.file("kill.sh") + " was ended by signal 15"},
      // A command that reads nothing: the rest does not go, and the reader
      // is not ended by the broken pipe.
      {"StopsReading", "|true", "The printer command true did not take all the text"},
      {"Success", "|cat", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto port = make_printer_port(c.command, false);
    ASSERT_TRUE(port);
    EXPECT_EQ(print_run(*port, std::string(1 << 20, 'x')).report, c.report);
  }
}

}  // namespace
}  // namespace htx::pc
