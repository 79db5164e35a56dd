// Finding a project (its file beside its directory), reading its file, the
// names of its working files, and its compiled topic files: cards found,
// Event cards told apart, cards not compiled and files cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "engine/project/project_errors.h"
#include "engine/project/project_file.h"
#include "engine/project/topic_files.h"
#include "support/project_fixture.h"

namespace htx {
namespace {

using test::ProjectRun;

constexpr const char* kFilesSource = R"(document DEMO
title "Demo project"
topic 3
card 0
  title "First"
  line "First card"
  line "second line"
card 1
  line "Second card"
card 2 picture
  content plain
  GBOX colour=4 10 10 20 20
card 255
  line "Last card"
topic 12
card 0
  line "Topic twelve"
action-block
  list 3 4
    JUMP 3 1
)";

class ProjectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.build(kFilesSource)) << run.error;
    ASSERT_TRUE(run.open()) << run.ctx->last_error;
  }
  Context& ctx() { return *run.ctx; }
  DocumentState& doc() { return *run.ctx->document; }
  uint32_t locate(int topic, int card, bool& single) {
    return locate_sim_card(ctx(), run.project, topic, card, single);
  }
  ProjectRun run;
};

TEST(ProjectCheck, NamesTheProjectFileWithOrWithoutItsExtension) {
  ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\ntopic 1\ncard 0\n  line \"x\"\n")) << run.error;
  for (const char* typed : {"DEMO", "demo.prj", "Demo.Prj"}) {
    run.ctx->current_file_name = run.dos_path(typed);
    ASSERT_TRUE(check_project(*run.ctx)) << typed;
    EXPECT_EQ(run.ctx->current_file_name, run.dos_path(std::string(typed).size() == 4 ? "DEMO.PRJ" : typed))
        << "the full path keeps the name as typed";
    EXPECT_EQ(run.ctx->current_file_name.substr(0, 3), "C:\\");
  }
}

TEST(ProjectCheck, TellsWhichHalfIsMissing) {
  ProjectRun run;
  run.temp.make_dir("ONLYDIR");
  run.temp.write("ONLYFILE.PRJ", "TITLE=x\r\n");
  run.temp.write("DEMO.TXT.PRJ", "TITLE=x\r\n");
  run.temp.make_dir("EMPTY");
  run.temp.write("EMPTY.PRJ", "TITLE=x\r\n");
  struct Case {
    const char* typed;
    int16_t error;
    const char* named;
  } cases[] = {
      {"ONLYDIR", project_error::kNoProjectFile, "ONLYDIR.PRJ"},
      {"ONLYFILE", project_error::kNoProjectDirectory, "ONLYFILE.PRJ"},
      {"NEITHER", 0, "NEITHER.PRJ"},
      {"DEMO.TXT", project_error::kNoProjectDirectory, "DEMO.TXT.PRJ"},
      {"PRJ", 0, "PRJ.PRJ"},
  };
  for (const Case& c : cases) {
    run.ctx->current_file_name = run.dos_path(c.typed);
    EXPECT_FALSE(check_project(*run.ctx)) << c.typed;
    EXPECT_EQ(run.ctx->last_error, c.error) << c.typed;
    EXPECT_EQ(run.ctx->current_file_name, run.dos_path(c.named)) << c.typed;
  }
  run.ctx->current_file_name = run.dos_path("EMPTY");
  EXPECT_TRUE(check_project(*run.ctx)) << "an empty project directory is still there";
}

TEST(ProjectRead, RefusesFilesThatAreNoProjectWithoutAMessage) {
  ProjectRun run;
  run.temp.make_dir("BIG");
  run.temp.write("BIG.PRJ", std::string(12289, '/') + "\r\n");
  run.temp.make_dir("NOCRLF");
  run.temp.write("NOCRLF.PRJ", "TITLE=x\nHOME=2-1\n");
  run.temp.make_dir("MARK");
  run.temp.write("MARK.PRJ", "\xEC" "TITLE=x\r\n");
  run.temp.make_dir("FULL");
  run.temp.write("FULL.PRJ", std::string(12286, '/') + "\r\n");
  for (const char* name : {"BIG", "NOCRLF", "MARK"}) {
    run.ctx->current_file_name = run.dos_path(name);
    ASSERT_TRUE(check_project(*run.ctx)) << name;
    EXPECT_FALSE(read_project_file(*run.ctx, run.project)) << name;
    EXPECT_EQ(run.ctx->last_error, 0) << name;
  }
  run.ctx->current_file_name = run.dos_path("FULL");
  ASSERT_TRUE(check_project(*run.ctx));
  EXPECT_TRUE(read_project_file(*run.ctx, run.project)) << "12 288 bytes is the largest project file";
  EXPECT_EQ(run.ctx->files.slots, FileTable().slots) << "the project file is closed again";
}

TEST_F(ProjectFiles, NamesItsWorkingFilesInTheProjectDirectory) {
  const std::string dir = run.dos_path("DEMO") + "\\";
  EXPECT_EQ(run.project.project_file, "DEMO.PRJ");
  EXPECT_EQ(run.project.project_base, "DEMO");
  EXPECT_EQ(run.project.project_dir, dir);
  EXPECT_EQ(run.project.project_path, run.dos_path("DEMO.PRJ"));
  EXPECT_EQ(run.project.settings.title, "Demo project");
  EXPECT_EQ(run.project.settings.extension, "HTX");
  EXPECT_EQ(topic_file_path(run.project, 12), dir + "DIR12\\CMP12.HTX");
  EXPECT_EQ(field_file_path(run.project), dir + "FIELDS.HTX");
  EXPECT_EQ(status_file_path(run.project), dir + "STATUS.HTX");
  EXPECT_EQ(hotspot_log_path(run.project), dir + "HOTSPOT.LOG");
  EXPECT_EQ(card_file_name(run.project, 12, 5), "12-5.HTX");
}

TEST_F(ProjectFiles, TextCardIsFoundWithItsRecordApartFromItsText) {
  bool single = true;
  const uint32_t body = locate(3, 0, single);
  ASSERT_NE(body, 0u) << ctx().last_error;
  EXPECT_FALSE(single);
  EXPECT_EQ(ctx().buffers.work_buffer[0], kCardMagic);
  doc().card_body_pos = body;
  ASSERT_TRUE(read_card_header(ctx()));
  EXPECT_STREQ(doc().card_title, "First");
  EXPECT_EQ(doc().line_count, 2);
  // The text the record points at reads back through the card loader.
  ASSERT_EQ(open_at_line(ctx(), 1, 0), 1);
  const auto& slot = doc().text_slot[0];
  const std::string text(reinterpret_cast<const char*>(slot.data()), doc().slot_length[0]);
  EXPECT_NE(text.find("First card"), std::string::npos);
  EXPECT_NE(text.find("second line"), std::string::npos);
  EXPECT_EQ(run.project.open_topic, 3);
}

TEST_F(ProjectFiles, PictureCardIsOneBlockAndCard256IsTheLastEntry) {
  bool single = false;
  ASSERT_NE(locate(3, 2, single), 0u) << ctx().last_error;
  EXPECT_TRUE(single);
  EXPECT_EQ(ctx().buffers.work_buffer[1], kPictureCard);
  EXPECT_EQ(card_entry_offset(255), 3610u);
  ASSERT_NE(locate(3, 255, single), 0u) << ctx().last_error;
  EXPECT_FALSE(single);
}

TEST_F(ProjectFiles, TopicFileIsKeptOpenUntilAnotherTopicIsEntered) {
  bool single;
  ASSERT_NE(locate(3, 0, single), 0u);
  const int topic3 = doc().card_file_handle;
  ASSERT_NE(locate(3, 1, single), 0u);
  EXPECT_EQ(doc().card_file_handle, topic3) << "the same topic reads from the file it holds";
  ASSERT_NE(locate(12, 0, single), 0u);
  EXPECT_NE(doc().card_file_handle, topic3);
  EXPECT_EQ(run.project.open_topic, 12);
  int open = 0;
  for (int slot : ctx().files.slots) open += slot != -1;
  EXPECT_EQ(open, 1) << "the file of topic 3 was closed";
}

// The authoring tool rewrites a topic file in place while the simulator
// holds it open: the next card of that topic is read as the file is now.
TEST_F(ProjectFiles, TopicFileHeldOpenShowsWhatTheAuthorChangedSince) {
  bool single;
  ASSERT_NE(locate(3, 0, single), 0u);
  {
    std::fstream file(run.project_file("DIR3/CMP3.HTX"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(card_entry_offset(1));
    const char no_entry[kCardEntryBytes] = {};
    file.write(no_entry, sizeof no_entry);
  }
  ctx().last_error = 0;
  EXPECT_EQ(locate(3, 1, single), 0u);
  EXPECT_EQ(ctx().last_error, project_error::kCardNotCompiled);
}

TEST_F(ProjectFiles, EventCardIsReadButItsFileIsNotKept) {
  bool single = false;
  ASSERT_NE(locate(12, 0, single), 0u);
  const int held = doc().card_file_handle;
  ASSERT_NE(locate(3, 4, single), 0u) << ctx().last_error;
  EXPECT_TRUE(single);
  EXPECT_EQ(ctx().buffers.work_buffer[0], kActionListMarker);
  EXPECT_EQ(doc().card_file_handle, held) << "the card on screen keeps its file";
  EXPECT_EQ(run.project.open_topic, 12);
  int open = 0;
  for (int slot : ctx().files.slots) open += slot != -1;
  EXPECT_EQ(open, 1);

  EXPECT_EQ(card_is_event(ctx(), run.project, 3, 5), 1);
  EXPECT_EQ(card_is_event(ctx(), run.project, 3, 1), 0);
  EXPECT_EQ(card_is_event(ctx(), run.project, 3, 3), 0) << "a picture card is no Event card";
}

TEST_F(ProjectFiles, CardNotCompiledIsNamedByTopicCardAndExtension) {
  struct Case {
    int topic, card;
  } cases[] = {{3, 9}, {12, 4}, {5, 0}};  // no entry, no entry, no topic file
  for (const Case& c : cases) {
    bool single;
    ctx().last_error = 0;
    EXPECT_EQ(locate(c.topic, c.card, single), 0u);
    EXPECT_EQ(ctx().last_error, project_error::kCardNotCompiled);
    EXPECT_EQ(ctx().current_file_name,
              std::to_string(c.topic) + "-" + std::to_string(c.card + 1) + ".HTX");
  }
  EXPECT_EQ(card_is_event(ctx(), run.project, 12, 5), -1);
  EXPECT_EQ(ctx().last_error, project_error::kCardNotCompiled);
  EXPECT_EQ(ctx().current_file_name, "12-5.HTX");
  EXPECT_EQ(card_is_event(ctx(), run.project, 5, 1), -1) << "a topic without its file cannot be opened";
  EXPECT_EQ(ctx().last_error, 2);
}

TEST_F(ProjectFiles, CutTopicFileCannotBeRead) {
  const std::string path = run.project_file("DIR3/CMP3.HTX");
  const auto size = std::filesystem::file_size(path);
  struct Case {
    const char* what;
    uintmax_t keep;
    int card;
  } cases[] = {
      {"inside the last record (the Event card)", size - 3, 4},
      {"inside the entry table", 40 + 14 * 2 + 5, 2},
  };  // each cut shorter than the one before
  for (const Case& c : cases) {
    std::filesystem::resize_file(path, c.keep);
    close_topic_file(ctx(), run.project);
    bool single;
    EXPECT_EQ(locate(3, c.card, single), 0u) << c.what;
    EXPECT_EQ(ctx().last_error, project_error::kUnableToRead) << c.what;
    EXPECT_EQ(ctx().current_file_name, topic_file_path(run.project, 3)) << c.what;
    EXPECT_EQ(doc().card_file_handle, -1) << c.what << ": the file opened for it is closed again";
  }
  EXPECT_EQ(card_is_event(ctx(), run.project, 3, 3), -1);
  EXPECT_EQ(ctx().last_error, project_error::kUnableToRead);
}

TEST_F(ProjectFiles, RecordLongerThanAWorkBufferCannotBeRead) {
  const std::string path = run.project_file("DIR3/CMP3.HTX");
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  uint8_t entry[14];
  file.seekg(40);
  file.read(reinterpret_cast<char*>(entry), 14);
  CardEntry e = decode_card_entry(entry);
  e.end_pos = e.head_pos + 12289;
  encode_card_entry(e, entry);
  file.seekp(40);
  file.write(reinterpret_cast<const char*>(entry), 14);
  file.close();
  bool single;
  EXPECT_EQ(locate(3, 0, single), 0u);
  EXPECT_EQ(ctx().last_error, project_error::kUnableToRead);
}

}  // namespace
}  // namespace htx
