#include "tools/builder/project_source.h"

#include "tools/builder/statement_words.h"

namespace htx::build {

namespace {

using statement::parse_number;
using statement::text_of;

bool one_text(const std::vector<std::string>& w, std::string& out, std::string& error) {
  if (w.size() != 2) {
    error = "'" + w[0] + "' takes one text";
    return false;
  }
  out = text_of(w[1]);
  return true;
}

}  // namespace

bool project_statement(const std::vector<std::string>& w, ProjectPlan& project, bool& known,
                       std::string& error) {
  known = true;
  const std::string& s = w[0];
  std::string text;
  if (s == "extension") {
    if (!one_text(w, text, error)) return false;
    if (text.size() != 3) {
      error = "an extension has 3 characters";
      return false;
    }
    project.extension = text;
    return true;
  }
  if (s == "respath") return one_text(w, project.respath, error);
  if (s == "password") return one_text(w, project.password, error);
  if (s == "top-bar-script" || s == "command-bar-script") {
    if (!one_text(w, text, error)) return false;
    (s == "top-bar-script" ? project.top_bar_script : project.command_bar_script) = text;
    return true;
  }
  if (s == "project-line") {
    if (!one_text(w, text, error)) return false;
    project.extra_lines.push_back(text);
    return true;
  }
  if (s == "field-file-version") {
    long v;
    if (w.size() != 2 || !parse_number(w[1], v, 0, 255)) {
      error = "field-file-version takes a number 0 to 255";
      return false;
    }
    project.field_file_version = uint8_t(v);
    return true;
  }
  if (s == "no-status-file") {
    if (w.size() != 1) {
      error = "'no-status-file' takes no value";
      return false;
    }
    project.status_file = false;
    return true;
  }
  known = false;
  return true;
}

}  // namespace htx::build
