// Turns a document plan into an author's project: the project file NAME.PRJ
// and, in the project directory NAME\, one compiled file per topic
// (DIRn\CMPn.EXT: text cards with their record apart, picture cards and the
// action lists as Event cards each in a single block), the field file
// FIELDS.EXT and the status file STATUS.EXT.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

struct BuiltProject {
  std::string project_file;           // NAME.PRJ
  std::map<int, Bytes> topic_files;   // by topic number
  Bytes field_file;
  std::optional<Bytes> status_file;
};

constexpr size_t kStatusFileBytes = 128;

// False with a reason when the plan does not fit a project (a topic outside
// 1 to 9999, an action list where a card is, a field record too long, ...).
bool build_project(const DocumentPlan& plan, BuiltProject& out, std::string& error);

// Writes the project into `dir` (NAME.PRJ there, the rest under NAME/),
// making the directories it needs.
bool write_project_files(const DocumentPlan& plan, const BuiltProject& built, const std::string& dir,
                         std::string& error);

}  // namespace htx::build
