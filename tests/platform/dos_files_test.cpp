#include <dirent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/read_ahead.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

int open_descriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  while (readdir(dir)) ++count;
  closedir(dir);
  return count;
}

class DosFiles : public ::testing::Test {
 protected:
  DosFiles() { temp_.write("data.bin", "0123456789"); }
  test::TempDir temp_;
  Dos dos_{{{'C', temp_.path()}}, temp_.path()};
};

TEST_F(DosFiles, HandlesStartAfterTheStandardDevicesAndAreReused) {
  int first = dos_.open("DATA.BIN", OpenMode::read);
  int second = dos_.open("DATA.BIN", OpenMode::read);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  dos_.close(first);
  EXPECT_EQ(dos_.open("DATA.BIN", OpenMode::read), 5);
  EXPECT_EQ(dos_.open_handle_count(), 2);
}

TEST_F(DosFiles, RenameReplacesTheFileOfAnyCaseInOneStep) {
  temp_.write("new.tmp", "new");
  temp_.write("Old.Txt", "old");
  EXPECT_EQ(dos_.rename("NEW.TMP", "OLD.TXT"), 0);
  EXPECT_EQ(temp_.read("Old.Txt"), "new");
  EXPECT_FALSE(temp_.exists("new.tmp"));
  EXPECT_EQ(dos_.rename("NEW.TMP", "OLD.TXT"), 2);
}

TEST_F(DosFiles, LimitedWritesFailShortAsOnAFullDisk) {
  dos_.limit_writes(4);
  int handle = dos_.open("OUT.BIN", OpenMode::create);
  EXPECT_EQ(dos_.write(handle, "abc", 3), 3);
  EXPECT_EQ(dos_.write(handle, "defg", 4), 1);
  EXPECT_EQ(dos_.write(handle, "h", 1), -1);
  dos_.limit_writes(std::nullopt);
  EXPECT_EQ(dos_.write(handle, "ij", 2), 2);
  dos_.close(handle);
  EXPECT_EQ(temp_.read("OUT.BIN"), "abcdij");
}

TEST_F(DosFiles, ClosedAndUnknownHandlesFailQuietly) {
  int handle = dos_.open("DATA.BIN", OpenMode::read);
  dos_.close(handle);
  char byte;
  for (int bad : {handle, -1, 0, 4, 9999}) {
    SCOPED_TRACE(bad);
    dos_.close(bad);  // harmless
    EXPECT_EQ(dos_.read(bad, &byte, 1), -1);
    EXPECT_EQ(dos_.write(bad, &byte, 1), -1);
    EXPECT_EQ(dos_.length(bad), -1);
    EXPECT_FALSE(dos_.seek(bad, 0, false));
  }
  EXPECT_EQ(dos_.open_handle_count(), 0);
}

TEST_F(DosFiles, SeekFromTheEndOrTheStart) {
  int handle = dos_.open("DATA.BIN", OpenMode::read);
  struct Case {
    int32_t offset;
    bool from_end;
    bool ok;
    char next;  // the byte read there; 0: none
  };
  const Case cases[] = {
      {2, false, true, '2'},  {0, true, true, 0},     {-3, true, true, '7'},
      {20, false, true, 0},   {-1, false, false, 0},  {-11, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ASSERT_EQ(dos_.seek(handle, c.offset, c.from_end), c.ok);
    if (!c.ok) continue;
    char byte = 0;
    EXPECT_EQ(dos_.read(handle, &byte, 1), c.next ? 1 : 0);
    EXPECT_EQ(byte, c.next);
  }
}

// Reads, writes and seeks of one handle, and a handle number used again
// after a close: each read finds the bytes at the position they left.
TEST_F(DosFiles, ReadsFollowSeeksWritesAndReusedHandles) {
  auto read_text = [&](int handle, uint16_t count) {
    std::string got(count, '?');
    got.resize(size_t(std::max(0, dos_.read(handle, got.data(), count))));
    return got;
  };
  int handle = dos_.open("DATA.BIN", OpenMode::update);
  EXPECT_EQ(read_text(handle, 3), "012");
  ASSERT_TRUE(dos_.seek(handle, 3, false));  // where it already stands
  EXPECT_EQ(read_text(handle, 2), "34");
  ASSERT_EQ(dos_.write(handle, "ab", 2), 2);
  ASSERT_TRUE(dos_.seek(handle, 5, false));
  EXPECT_EQ(read_text(handle, 3), "ab7");
  ASSERT_TRUE(dos_.seek(handle, -2, true));
  ASSERT_TRUE(dos_.seek(handle, 8, false));
  EXPECT_EQ(read_text(handle, 4), "89");
  dos_.close(handle);
  // The same handle number, a fresh file at its start: a seek to where the
  // old one stood is a real seek.
  ASSERT_EQ(dos_.open("DATA.BIN", OpenMode::read), handle);
  ASSERT_TRUE(dos_.seek(handle, 10, false));
  EXPECT_EQ(read_text(handle, 2), "");
  ASSERT_TRUE(dos_.seek(handle, 0, false));
  EXPECT_EQ(read_text(handle, 2), "01");
}

// A document's file read ahead in windows: pieces of every size from
// everywhere (across a window's end, past the file's end, larger than a
// window serves) still give exactly the file's bytes.
TEST_F(DosFiles, PiecesReadInAnyOrderGiveTheFilesBytes) {
  std::string contents(3 * ReadAhead::kWindowBytes + 123, '\0');
  uint32_t seed = 7;
  for (char& c : contents) c = char((seed = seed * 1103515245u + 12345u) >> 16);
  temp_.write("big.bin", contents);
  const int handle = dos_.open("BIG.BIN", OpenMode::read);
  ASSERT_GE(handle, 0);
  dos_.read_ahead(handle);
  std::string got;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t at = (seed >> 8) % uint32_t(contents.size() + 50);
    seed = seed * 1103515245u + 12345u;
    const uint16_t count = uint16_t(i % 10 == 0 ? (seed >> 8) % 20000 : (seed >> 8) % 700);
    ASSERT_TRUE(dos_.seek(handle, int32_t(at), false));
    got.assign(count, '?');
    const int32_t done = dos_.read(handle, got.data(), count);
    const std::string want = at < contents.size() ? contents.substr(at, count) : "";
    ASSERT_EQ(done, int32_t(want.size())) << "at " << at << " count " << count;
    ASSERT_EQ(got.substr(0, size_t(done)), want) << "at " << at << " count " << count;
  }
  // Reads in a row go on from where the last one ended.
  ASSERT_TRUE(dos_.seek(handle, 0, false));
  std::string whole;
  char piece[333];
  for (int32_t n; (n = dos_.read(handle, piece, sizeof piece)) > 0;) whole.append(piece, size_t(n));
  EXPECT_EQ(whole, contents);
}

std::string read_text_at(Dos& dos, int handle, int32_t at, uint16_t count) {
  std::string got(count, '?');
  EXPECT_TRUE(dos.seek(handle, at, false));
  got.resize(size_t(std::max(0, dos.read(handle, got.data(), count))));
  return got;
}

// What was read ahead is never given once the file may have changed: after
// a write through another handle or the file growing (a program run: see
// DosRun).
TEST_F(DosFiles, ReadingAheadAfterAChangeGivesTheNewBytes) {
  const int reading = dos_.open("DATA.BIN", OpenMode::read);
  dos_.read_ahead(reading);
  EXPECT_EQ(read_text_at(dos_, reading, 2, 3), "234");
  const int writing = dos_.open("DATA.BIN", OpenMode::update);
  ASSERT_TRUE(dos_.seek(writing, 3, false));
  ASSERT_EQ(dos_.write(writing, "xy", 2), 2);
  EXPECT_EQ(read_text_at(dos_, reading, 2, 3), "2xy");
  dos_.close(writing);

  // Grown by someone else: the piece past the old end is read afresh.
  EXPECT_EQ(read_text_at(dos_, reading, 8, 4), "89");
  temp_.write("data.bin", "01234567890123");
  EXPECT_EQ(read_text_at(dos_, reading, 8, 4), "8901");
  dos_.close(reading);
}

// A file not read ahead (a project's topic file, which the authoring tool
// rewrites in place while the simulator holds it open) shows every change
// made from outside at once; one opened for writing is never read ahead.
TEST_F(DosFiles, FilesNotReadAheadShowOutsideChangesAtOnce) {
  const int reading = dos_.open("DATA.BIN", OpenMode::read);
  const int updating = dos_.open("DATA.BIN", OpenMode::update);
  dos_.read_ahead(updating);
  EXPECT_EQ(read_text_at(dos_, reading, 2, 3), "234");
  EXPECT_EQ(read_text_at(dos_, updating, 2, 3), "234");
  temp_.write("data.bin", "ABCDEFGHIJ");
  EXPECT_EQ(read_text_at(dos_, reading, 2, 3), "CDE");
  EXPECT_EQ(read_text_at(dos_, updating, 2, 3), "CDE");
  dos_.close(reading);
  dos_.close(updating);
}

TEST_F(DosFiles, WritingNothingCutsTheFileAtThePosition) {
  int handle = dos_.open("DATA.BIN", OpenMode::update);
  ASSERT_TRUE(dos_.seek(handle, 4, false));
  EXPECT_EQ(dos_.write(handle, "", 0), 0);
  EXPECT_EQ(dos_.length(handle), 4);
  dos_.close(handle);
  EXPECT_EQ(temp_.read("data.bin"), "0123");
}

TEST_F(DosFiles, CharacterDevicesOpenLikeFiles) {
  Dos dos({{'C', temp_.path()}, {'N', "/dev"}}, temp_.path());
  int handle = dos.open("N:\\NULL", OpenMode::update);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(dos.write(handle, "gone", 4), 4);
  char byte;
  EXPECT_EQ(dos.read(handle, &byte, 1), 0);
  dos.close(handle);
}

TEST_F(DosFiles, EndingTheDosLayerClosesWhatIsStillOpen) {
  int before = open_descriptors();
  {
    Dos dos({{'C', temp_.path()}}, temp_.path());
    for (int i = 0; i < 3; ++i) ASSERT_GE(dos.open("DATA.BIN", OpenMode::read), 0);
    EXPECT_EQ(open_descriptors(), before + 3);
  }
  EXPECT_EQ(open_descriptors(), before);
}

}  // namespace
}  // namespace htx::dos
