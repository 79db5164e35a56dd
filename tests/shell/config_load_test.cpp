#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/shell/config.h"
#include "engine/shell/config_file.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

// C: is a scratch directory; the reader runs in C:\WORK and its program
// file lives in C:\PROG.
class ConfigFiles : public testing::Test {
 protected:
  ConfigFiles()
      : work_(temp_.make_dir("work")),
        prog_(temp_.make_dir("prog")),
        dos_({{'C', temp_.path()}}, work_),
        ctx_(machine_, dos_) {
    ctx_.config.program_dir = "C:\\PROG\\";
    ctx_.config.program_stem = "READER.";
  }

  // A file as save_configuration would write it, with this page length.
  static std::string file_with_page_length(uint16_t page_length, uint16_t flags = 0) {
    ConfigState config;
    config.print.page_length = page_length;
    config.ConfigFlags = flags;
    ColourTable colours;
    std::vector<uint8_t> out(kConfigMaxWrittenBytes);
    out.resize(write_configuration_bytes(config, colours, out));
    return std::string(out.begin(), out.end());
  }

  test::TempDir temp_;
  std::string work_;
  std::string prog_;
  pc::Machine machine_;
  dos::Dos dos_;
  Context ctx_;
};

TEST_F(ConfigFiles, CurrentDirectoryIsTriedFirst) {
  temp_.write("work/READER.CFG", file_with_page_length(70));
  temp_.write("prog/READER.CFG", file_with_page_length(80));
  load_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print.page_length, 70);
  EXPECT_TRUE(ctx_.config.ConfigFlags & kConfigReadToEnd);
}

TEST_F(ConfigFiles, ProgramDirectoryServesWhenTheCurrentOneHasNone) {
  temp_.write("prog/reader.cfg", file_with_page_length(80));  // any case on disk
  load_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print.page_length, 80);
  EXPECT_EQ(ctx_.last_error, 0);
}

TEST_F(ConfigFiles, MissingFileLeavesTheDefaultsAndNoError) {
  load_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print, PrintSettings{});
  EXPECT_EQ(ctx_.config.ConfigFlags, 0);
  EXPECT_EQ(ctx_.last_error, 0);
  EXPECT_EQ(ctx_.files.slots, FileTable{}.slots);  // nothing left open
}

TEST_F(ConfigFiles, FileOfTheLimitIsReadOneByteMoreIsNot) {
  std::string file = file_with_page_length(70);
  file.resize(kSettingsFileMaxBytes, '\x03');  // type 3 records and their bytes
  file[kSettingsFileMaxBytes - 2] = 8;         // the last record: page length 50
  file[kSettingsFileMaxBytes - 1] = 50;
  temp_.write("work/READER.CFG", file);
  load_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print.page_length, 50);

  Context other(machine_, dos_);
  other.config = ctx_.config;
  other.config.print = {};
  temp_.write("work/READER.CFG", file + '\x0F');
  load_configuration(other);
  EXPECT_EQ(other.config.print.page_length, 66);
  EXPECT_EQ(other.last_error, 0);
}

TEST_F(ConfigFiles, SavedColoursAndPrinterSettingsLoadBack) {
  ctx_.config.ConfigFlags = kConfigBlinkOn;
  ctx_.config.print.page_length = 60;
  ctx_.config.print.left_margin = 4;
  ctx_.config.print.setup = "27,69";
  ctx_.colours.user[2][kMessageText] = 0x1F;
  ctx_.colours.user[1][kLabel] = 0x3E;
  ASSERT_TRUE(save_configuration(ctx_));
  EXPECT_TRUE(temp_.exists("work/READER.CFG"));

  Context fresh(machine_, dos_);
  fresh.config.program_dir = ctx_.config.program_dir;
  fresh.config.program_stem = ctx_.config.program_stem;
  fresh.screen.DisplayFlags = kDisplayVga | kDisplayNotMda | kDisplayColour;
  load_configuration(fresh);
  EXPECT_EQ(fresh.config.print, ctx_.config.print);
  EXPECT_EQ(fresh.config.ConfigFlags, kConfigBlinkOn | kConfigReadToEnd);
  EXPECT_EQ(fresh.colours.user, ctx_.colours.user);
  // The user's colours are the current ones once the file is read.
  EXPECT_EQ(colour(fresh, kMessageText), 0x1F00);
}

TEST_F(ConfigFiles, NoSaveOptionWritesNothing) {
  ctx_.options.no_save = true;
  EXPECT_TRUE(save_configuration(ctx_));
  EXPECT_FALSE(temp_.exists("work/READER.CFG"));
  EXPECT_EQ(ctx_.last_error, 0);
}

TEST_F(ConfigFiles, SaveThatCannotCreateLeavesCode2) {
  temp_.make_dir("work/READER.CFG");  // a directory stands where the file would go
  EXPECT_FALSE(save_configuration(ctx_));
  EXPECT_EQ(ctx_.last_error, 2);
  EXPECT_EQ(ctx_.current_file_name, "READER.CFG");
}

TEST_F(ConfigFiles, SimulatorReadsOnlyVkCfgInItsOwnDirectory) {
  ctx_.config.ConfigFlags = kSimulatorConfigFlags;
  temp_.write("work/VK.CFG", file_with_page_length(70));
  load_simulator_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print.page_length, 66);

  temp_.write("prog/VK.CFG", file_with_page_length(72, kConfigCgaColour));
  ctx_.screen.DisplayFlags = kDisplayCga | kDisplayNotMda;
  load_simulator_configuration(ctx_);
  EXPECT_EQ(ctx_.config.print.page_length, 72);
  EXPECT_EQ(ctx_.config.ConfigFlags, kConfigCgaColour);  // never marked as read to its end
  EXPECT_TRUE(ctx_.screen.DisplayFlags & kDisplayColour);
  EXPECT_EQ(colour(ctx_, kNormalText), default_palettes()[2][kNormalText] << 8);
}

TEST_F(ConfigFiles, IniMainLineMovesTheFirstVolumeDirectory) {
  temp_.write("work/books/MANUAL.INI", "TITLE=Manual\r\nMAIN=D\r\n");
  VolumeDirectories dirs = read_document_ini(ctx_, "C:\\WORK\\BOOKS\\MANUAL.HTX");
  EXPECT_EQ(dirs.first, "D:\\");
  EXPECT_EQ(dirs.second, "C:\\WORK\\BOOKS\\");

  dirs = read_document_ini(ctx_, "C:\\WORK\\OTHER.HTX");
  EXPECT_EQ(dirs.first, "C:\\WORK\\");
  EXPECT_EQ(dirs.second, "C:\\WORK\\");
  EXPECT_EQ(ctx_.last_error, 0);
}

TEST_F(ConfigFiles, ProjectFileBesideADottedDirectoryGivesTheResourcePath) {
  temp_.write("work/DOCS.PRJ", "/ project\r\nRESPATH = C:\\PICS;D:\\ART\r\n");
  std::string path = "unchanged";
  EXPECT_TRUE(read_resource_path(ctx_, "C:\\WORK\\DOCS.V2\\MANUAL.HTX", path));
  EXPECT_EQ(path, "C:\\PICS;D:\\ART");

  path = "unchanged";
  EXPECT_FALSE(read_resource_path(ctx_, "C:\\WORK\\NONE.HTX", path));
  EXPECT_EQ(path, "unchanged");
  temp_.write("work/BARE.PRJ", "TITLE=Book\r\n");
  EXPECT_FALSE(read_resource_path(ctx_, "C:\\WORK\\BARE.HTX", path));
  EXPECT_EQ(ctx_.last_error, 0);
}

}  // namespace
}  // namespace htx
