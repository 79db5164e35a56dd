// The project's field file (definitions found by number and width) and its
// status file (the card on screen handed back to the authoring tool).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/document/document_state.h"
#include "engine/project/field_file.h"
#include "engine/project/project_errors.h"
#include "engine/project/status_file.h"
#include "support/project_fixture.h"

namespace htx {
namespace {

using test::ProjectRun;

std::string source(const std::string& extra = "") {
  return "document DEMO\n" + extra +
         "topic 1\ncard 0\n  line \"x\"\n"
         "field-block\n"
         "  field 2 type=1 max=6\n"
         "  field 7 type=2 max=5 flags=1 options=0401002E2E2D080201000000F4010000\n";
}

struct ProjectAt {
  ProjectRun run;
  explicit ProjectAt(const std::string& text) {
    EXPECT_TRUE(run.build(text)) << run.error;
    EXPECT_TRUE(run.open());
  }
  bool find(int number, int width) { return find_field_record(*run.ctx, run.project, number, width); }
  int16_t error() const { return run.ctx->last_error; }
};

TEST(FieldFile, FindsADefinitionByNumberAndWidth) {
  ProjectAt p(source());
  ASSERT_TRUE(p.find(7, 5)) << p.error();
  FieldRecordView view = view_field_record(*p.run.ctx, p.run.project);
  EXPECT_EQ(view.number, 7);
  EXPECT_EQ(view.type, 2);
  EXPECT_EQ(view.max_length, 5);
  EXPECT_EQ(view.flags, 1);
  ASSERT_EQ(view.options_length, 16);
  EXPECT_EQ(std::vector<uint8_t>(view.options, view.options + 4), (std::vector<uint8_t>{4, 1, 0, 0x2E}));
  ASSERT_TRUE(p.find(2, 6));
  view = view_field_record(*p.run.ctx, p.run.project);
  EXPECT_EQ(view.type, 1);
  EXPECT_EQ(view.options, nullptr);
}

TEST(FieldFile, EachMistakeLeavesItsMessage) {
  ProjectAt p(source());
  EXPECT_FALSE(p.find(2, 7));
  EXPECT_EQ(p.error(), project_error::kFieldWrongWidth);
  EXPECT_FALSE(p.find(3, 6));
  EXPECT_EQ(p.error(), project_error::kFieldDoesNotExist);
  EXPECT_TRUE(p.find(2, 6)) << "a mistake does not close the field file";
}

TEST(FieldFile, OtherVersionOrNoFileFailsEveryUse) {
  struct Case {
    const char* name;
    std::string text;
    bool remove;
    int16_t error;
  } cases[] = {
      {"version 20", source("field-file-version 0x20\n"), false, project_error::kBadOrMissingFile},
      {"missing", source(), true, project_error::kUnableToFind},
  };
  for (const Case& c : cases) {
    ProjectAt p(c.text);
    if (c.remove) std::filesystem::remove(p.run.project_file("FIELDS.HTX"));
    EXPECT_FALSE(p.find(2, 6)) << c.name;
    EXPECT_EQ(p.error(), c.error) << c.name;
    EXPECT_EQ(p.run.ctx->current_file_name, field_file_path(p.run.project)) << c.name;
    p.run.ctx->last_error = 0;
    if (c.remove) p.run.temp.write("DEMO/FIELDS.HTX", "\xEC\x21\xED");
    EXPECT_FALSE(p.find(2, 6)) << c.name << ": the first use is not tried again";
    EXPECT_EQ(p.error(), c.error) << c.name;
    find_field_record(*p.run.ctx, p.run.project, -1, 0);
    EXPECT_EQ(p.run.project.fields.handle, -1);
  }
}

TEST(FieldFile, CutFileOrRecordIsNotReadPastItsEnd) {
  ProjectAt p(source());
  const std::string path = p.run.project_file("FIELDS.HTX");
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size - 20);
  EXPECT_FALSE(p.find(7, 5));
  EXPECT_EQ(p.error(), project_error::kUnableToRead);
  find_field_record(*p.run.ctx, p.run.project, -1, 0);
  std::filesystem::resize_file(path, 100);
  EXPECT_FALSE(p.find(2, 6));
  EXPECT_EQ(p.error(), project_error::kUnableToRead) << "the index itself is cut";
}

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(StatusFile, TakesTheCardOnScreenAtOffset122) {
  ProjectAt p("document DEMO\ntopic 3\ncard 1\n  line \"x\"\n");
  const std::string before = p.run.temp.read("DEMO/STATUS.HTX");
  ASSERT_EQ(before.size(), 128u);
  DocumentState& doc = *p.run.ctx->document;
  doc.current_topic = 3;
  doc.current_card = 1;
  doc.top_line = 4;
  ASSERT_TRUE(save_status(*p.run.ctx, p.run.project));
  const std::string after = p.run.temp.read("DEMO/STATUS.HTX");
  ASSERT_EQ(after.size(), 128u);
  EXPECT_EQ(after.substr(0, 122), before.substr(0, 122));
  EXPECT_EQ(bytes_of(after.substr(122)), (std::vector<uint8_t>{0, 3, 0, 2, 0, 5}));
}

TEST(StatusFile, OfAnotherProjectKeepsEverythingButTheCard) {
  ProjectAt p("document DEMO\ntopic 1\ncard 0\n  line \"x\"\n");
  std::string other(300, '\0');
  for (size_t i = 0; i < other.size(); ++i) other[i] = char(i * 7);
  p.run.temp.write("DEMO/STATUS.HTX", other);
  DocumentState& doc = *p.run.ctx->document;
  doc.current_topic = 258;
  doc.current_card = 255;
  ASSERT_TRUE(save_status(*p.run.ctx, p.run.project));
  std::string expected = other;
  const char place[] = {1, 2, 1, 0, 0, 1};
  expected.replace(122, 6, place, 6);
  EXPECT_EQ(p.run.temp.read("DEMO/STATUS.HTX"), expected);
}

TEST(StatusFile, MissingIsNoError) {
  ProjectAt p("document DEMO\nno-status-file\ntopic 1\ncard 0\n  line \"x\"\n");
  EXPECT_TRUE(save_status(*p.run.ctx, p.run.project));
  EXPECT_FALSE(p.run.temp.exists("DEMO/STATUS.HTX")) << "no status file is made";
}

}  // namespace
}  // namespace htx
