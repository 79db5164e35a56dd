#include "engine/project/project.h"

namespace htx {

namespace {

constexpr char kVerticalLine = '\xB3';  // code page 437

std::string with_extension(const Project& project, std::string name) {
  return name + "." + project.settings.extension;
}

}  // namespace

std::string default_top_bar_script() {
  return std::string("{Esc:Menu|menu} ") + kVerticalLine + std::string(63, ' ') + kVerticalLine +
         " {Home|home}";
}

std::string topic_file_path(const Project& project, int topic) {
  const std::string n = std::to_string(topic);
  return with_extension(project, project.project_dir + "DIR" + n + "\\CMP" + n);
}

std::string field_file_path(const Project& project) {
  return with_extension(project, project.project_dir + "FIELDS");
}

std::string status_file_path(const Project& project) {
  return with_extension(project, project.project_dir + "STATUS");
}

std::string hotspot_log_path(const Project& project) { return project.project_dir + "HOTSPOT.LOG"; }

std::string card_file_name(const Project& project, int topic, int card_number) {
  return with_extension(project, std::to_string(topic) + "-" + std::to_string(card_number));
}

}  // namespace htx
