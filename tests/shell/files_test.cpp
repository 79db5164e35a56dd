/*
 * Exercises the engine's file calls against real files in a temporary directory that stands as
 * drive C. A test names a file through the open helper, gets a handle and passes it to the read,
 * write, seek and length calls. The handles also sit in the slot table of the context, which
 * decides what file_close and file_close_all may close. Failed opens return -1, failed reads and
 * writes return false, and both leave a message code in last_error.
 */
#include "engine/shell/files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

// temp_ must stay declared before dos_, whose initialiser calls drives() and so reads
// temp_.path().
class FileServices : public ::testing::Test {
 protected:
  FileServices() : dos_(drives(), temp_.path()), ctx_(machine_, dos_) {}

  dos::DriveMap drives() const { return {{'C', temp_.path()}}; }

  // file_open takes the path from current_file_name, not as an argument, so it has to be set
  // before the call.
  int open(std::string_view dos_path, int mode) {
    ctx_.current_file_name = dos_path;
    return file_open(ctx_, mode);
  }

  test::TempDir temp_;
  pc::Machine machine_;
  dos::Dos dos_;
  Context ctx_;
};

TEST_F(FileServices, OpenOfAMissingFileFailsWithCode2) {
  struct Case {
    const char* path;
    int mode;
  };
  // Mode 7, a missing directory and an unmapped drive give the same code as a plain missing file.
  const Case cases[] = {
      {"MISSING.TXT", kOpenRead}, {"MISSING.TXT", kOpenUpdate}, {"MISSING.TXT", 7},
      {"NODIR\\NEW.TXT", kOpenCreate}, {"Q:\\ANY.TXT", kOpenRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ctx_.last_error = 0;
    EXPECT_EQ(open(c.path, c.mode), -1);
    EXPECT_EQ(ctx_.last_error, 2);
    EXPECT_EQ(ctx_.current_file_name, c.path);  // the message can still name it
  }
  EXPECT_EQ(dos_.open_handle_count(), 0);
}

// When the table is full, the open has to fail without leaving a DOS handle behind, so the count
// stays at kFileSlots.
TEST_F(FileServices, ThirtyThirdOpenFailsWithCode3AndLeaves32Open) {
  temp_.write("DATA.BIN", "x");
  for (int i = 0; i < kFileSlots; ++i) ASSERT_GE(open("DATA.BIN", kOpenRead), 0) << i;
  EXPECT_EQ(open("DATA.BIN", kOpenRead), -1);
  EXPECT_EQ(ctx_.last_error, 3);
  EXPECT_EQ(dos_.open_handle_count(), kFileSlots);
  file_close_all(ctx_);
  EXPECT_EQ(dos_.open_handle_count(), 0);
  for (int slot : ctx_.files.slots) EXPECT_EQ(slot, -1);
}

TEST_F(FileServices, HandlesFillTheLowestFreeSlot) {
  temp_.write("DATA.BIN", "x");
  int first = open("DATA.BIN", kOpenRead);
  int second = open("DATA.BIN", kOpenRead);
  EXPECT_EQ(ctx_.files.slots[0], first);
  EXPECT_EQ(ctx_.files.slots[1], second);
  file_close(ctx_, first);
  EXPECT_EQ(ctx_.files.slots[0], -1);
  int third = open("DATA.BIN", kOpenRead);
  EXPECT_EQ(ctx_.files.slots[0], third);
  EXPECT_EQ(dos_.open_handle_count(), 2);
}

// The second handle is opened directly through dos_, so the slot table does not know it.
// file_close must leave it open, although file_read accepts it.
TEST_F(FileServices, CloseIgnoresMinusOneAndHandlesTheTableDoesNotHold) {
  temp_.write("DATA.BIN", "0123456789");
  int held = open("DATA.BIN", kOpenRead);
  int outside = dos_.open("DATA.BIN", dos::OpenMode::read);
  ASSERT_GE(outside, 0);
  file_close(ctx_, -1);
  file_close(ctx_, outside);
  EXPECT_EQ(dos_.open_handle_count(), 2);
  char byte = 0;
  EXPECT_TRUE(file_read(ctx_, outside, &byte, 1));  // still usable
  EXPECT_EQ(byte, '0');
  file_close(ctx_, held);
  EXPECT_EQ(dos_.open_handle_count(), 1);
  file_close_all(ctx_);  // closes only what the table holds
  EXPECT_EQ(dos_.open_handle_count(), 1);
  // Nothing in the table leads to this handle, so the test closes it itself.
  dos_.close(outside);
}

TEST_F(FileServices, ClearTableForgetsEverySlot) {
  ctx_.files.slots.fill(17);
  file_clear_table(ctx_);
  for (int slot : ctx_.files.slots) EXPECT_EQ(slot, -1);
}

TEST_F(FileServices, NegativeSeekGoesToTheEndAndOthersFromTheStart) {
  temp_.write("DATA.BIN", "0123456789");
  int handle = open("DATA.BIN", kOpenUpdate);
  ASSERT_GE(handle, 0);
  struct Case {
    int32_t offset;
    const char* written;
    const char* result;
  };
  // The rows build on one another in the same file. Offset 3 overwrites the digit 3, and -100000
  // appends just as -1 does: a negative offset is not counted back from the end. Two appended
  // bytes make the final length 10 + 2 = 12.
  const Case cases[] = {
      {-1, "E", "0123456789E"},
      {3, "x", "012x456789E"},
      {-100000, "F", "012x456789EF"},
      {0, "s", "s12x456789EF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ASSERT_TRUE(file_seek(ctx_, handle, c.offset));
    ASSERT_TRUE(file_write(ctx_, handle, c.written, 1));
    EXPECT_EQ(temp_.read("DATA.BIN"), c.result);
  }
  EXPECT_EQ(file_length(ctx_, handle), 12);
}

// Unlike a failed read, a failed seek is reported by its result alone, so a caller that wants a
// message must set the code itself.
TEST_F(FileServices, SeekFailureLeavesLastErrorAlone) {
  ctx_.last_error = 0;
  EXPECT_FALSE(file_seek(ctx_, 99, 0));
  EXPECT_FALSE(file_seek(ctx_, -1, -1));
  EXPECT_EQ(ctx_.last_error, 0);
}

TEST_F(FileServices, LengthLeavesThePositionAlone) {
  temp_.write("DATA.BIN", "0123456789");
  int handle = open("DATA.BIN", kOpenRead);
  // The position is 4 before the length is taken, so the next byte read must still be the digit 4.
  ASSERT_TRUE(file_seek(ctx_, handle, 4));
  EXPECT_EQ(file_length(ctx_, handle), 10);
  char byte = 0;
  ASSERT_TRUE(file_read(ctx_, handle, &byte, 1));
  EXPECT_EQ(byte, '4');
  EXPECT_EQ(file_length(ctx_, -1), -1);
  EXPECT_EQ(file_length(ctx_, 1234), -1);
}

// Only 10 of the 100 bytes asked for are left after position 190. The call returns true and leaves
// the rest of the buffer as it was, so true does not mean that the buffer is full, and the result
// does not tell how many bytes came.
TEST_F(FileServices, ShortReadAtTheEndIsSuccess) {
  std::string contents(200, 'a');
  contents.replace(190, 10, "0123456789");
  temp_.write("DATA.BIN", contents);
  int handle = open("DATA.BIN", kOpenRead);
  ASSERT_TRUE(file_seek(ctx_, handle, 190));
  std::vector<char> buffer(100, '-');
  ctx_.last_error = 0;
  EXPECT_TRUE(file_read(ctx_, handle, buffer.data(), 100));
  EXPECT_EQ(std::string(buffer.data(), 10), "0123456789");
  EXPECT_EQ(buffer[10], '-');
  EXPECT_TRUE(file_read(ctx_, handle, buffer.data(), 100));  // at the end: nothing, no error
  EXPECT_EQ(ctx_.last_error, 0);
}

TEST_F(FileServices, ReadOfAHandleThatIsNotOpenFailsWithCode5) {
  char buffer[4];
  for (int handle : {-1, 0, 5, 400}) {
    ctx_.last_error = 0;
    EXPECT_FALSE(file_read(ctx_, handle, buffer, sizeof buffer)) << handle;
    EXPECT_EQ(ctx_.last_error, 5) << handle;
  }
}

TEST_F(FileServices, WriteThroughAReadOnlyOpenFailsWithCode9) {
  temp_.write("DATA.BIN", "keep");
  int handle = open("DATA.BIN", kOpenRead);
  ctx_.last_error = 0;
  EXPECT_FALSE(file_write(ctx_, handle, "lost", 4));
  EXPECT_EQ(ctx_.last_error, 9);
  EXPECT_EQ(temp_.read("DATA.BIN"), "keep");
}

// A disk with room for a given number of bytes more: the file-size limit of
// the process, with the signal that would kill it ignored.
class LimitedRoom {
 public:
  // Only the soft limit is lowered, because a process without privileges may raise that again up
  // to the hard limit. The signal is ignored first; with its default action, a write past the
  // limit would kill the test program instead of failing.
  explicit LimitedRoom(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    saved_signal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the signal, so at no point is the low limit in force with the
  // signal active.
  ~LimitedRoom() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_signal_);
  }

 private:
  rlimit saved_{};
  sighandler_t saved_signal_;
};

// The limit applies to the size of the file, not to the bytes added. It equals the room left only
// because kOpenCreate empties the file at the start of a round. With room for 50, the system can
// take half of the data, and that must still count as a failure.
TEST_F(FileServices, WriteMustWriteEveryByteOrFailWithCode9) {
  struct Case {
    const char* name;
    rlim_t room;
    bool ok;
  };
  const Case cases[] = {
      {"room for 50 of 100", 50, false},
      {"room for none", 0, false},
      {"room for exactly 100", 100, true},
      {"plenty of room", 1 << 20, true},
  };
  const std::string hundred(100, 'w');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int handle = open("OUT.BIN", kOpenCreate);
    ASSERT_GE(handle, 0);
    ctx_.last_error = 0;
    bool ok;
    {
      // The limit holds for the whole process, so this block lifts it before the checks below can
      // write any output of their own.
      LimitedRoom room(c.room);
      ok = file_write(ctx_, handle, hundred.data(), 100);
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(ctx_.last_error, c.ok ? 0 : 9);
    file_close(ctx_, handle);
  }
}

// On Linux, /dev/full accepts an open but refuses writes for lack of space. Mapping /dev as drive
// D needs a separate Dos and Context, whose handles are closed at the end of the test.
TEST_F(FileServices, WriteToAFullDeviceFailsWithCode9) {
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
  dos::DriveMap devices{{'C', temp_.path()}, {'D', "/dev"}};
  dos::Dos dos(devices, temp_.path());
  Context ctx(machine_, dos);
  ctx.current_file_name = "D:\\FULL";
  int handle = file_open(ctx, kOpenUpdate);
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(file_write(ctx, handle, "abc", 3));
  EXPECT_EQ(ctx.last_error, 9);
  file_close_all(ctx);
}

TEST_F(FileServices, OpenModesTreatExistingContentsAsTheirNameSays) {
  struct Case {
    int mode;
    const char* after_writing_ab;
  };
  // Both rows start from xxcdef and write two bytes at the start. Create drops the old contents
  // and leaves ab, while update keeps the tail and leaves abcdef.
  const Case cases[] = {
      {kOpenCreate, "ab"},
      {kOpenUpdate, "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    temp_.write("DATA.BIN", "xxcdef");
    int handle = open("DATA.BIN", c.mode);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(file_write(ctx_, handle, "ab", 2));
    file_close(ctx_, handle);
    EXPECT_EQ(temp_.read("DATA.BIN"), c.after_writing_ab);
  }
}

TEST_F(FileServices, CreateMakesAnOrdinaryWritableFile) {
  int handle = open("NEW.TXT", kOpenCreate);
  ASSERT_GE(handle, 0);
  file_close(ctx_, handle);
  EXPECT_TRUE(temp_.exists("NEW.TXT"));
  EXPECT_EQ(dos_.attributes("NEW.TXT"), dos::kAttrArchive);
}

TEST_F(FileServices, ExistsAnswersForFilesAndDirectories) {
  temp_.write("docs/manual.htx", "x");
  EXPECT_TRUE(file_exists(ctx_, "DOCS\\MANUAL.HTX"));
  EXPECT_TRUE(file_exists(ctx_, "C:\\DOCS"));
  EXPECT_FALSE(file_exists(ctx_, "DOCS\\MANUAL.IDX"));
  EXPECT_FALSE(file_exists(ctx_, "MANUAL.HTX\\X"));
}

// file_delete returns the DOS error code itself, with 0 for success, where the other calls return
// false and may set last_error.
TEST_F(FileServices, DeleteRemovesAFileAndReportsDosCodes) {
  temp_.write("old.txt", "x");
  temp_.make_dir("sub");
  EXPECT_EQ(file_delete(ctx_, "OLD.TXT"), 0);
  EXPECT_FALSE(temp_.exists("old.txt"));
  EXPECT_EQ(file_delete(ctx_, "OLD.TXT"), 2);  // file not found
  EXPECT_EQ(file_delete(ctx_, "SUB"), 5);      // access denied
  EXPECT_TRUE(temp_.exists("sub"));
}

}  // namespace
}  // namespace htx
