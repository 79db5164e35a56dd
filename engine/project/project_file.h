// Finding a project's file and directory, and reading its settings.
#pragma once

#include <span>
#include <string_view>

#include "engine/project/project.h"

namespace htx {

struct Context;

// The name in current_file_name, given ".PRJ" when it lacks it, must name a
// project file beside its project directory. True with the file's full
// path in current_file_name. False with 11 (a directory without its file),
// 12 (a file without its directory), or 0 when neither is there.
bool check_project(Context& ctx);

// Reads the project file named by current_file_name (as check_project left
// it) into the project's settings and names. False, with no message, for a
// file longer than 12 288 bytes, one whose first byte is EC (hex) or one
// without any CR LF; a file that cannot be opened or read leaves the file
// services' error.
bool read_project_file(Context& ctx, Project& project);

// The settings part of read_project_file over text already in memory: false
// for text that is no project file (first byte EC, no CR LF).
bool read_project_text(ProjectSettings& settings, std::span<const uint8_t> text);

// One line of a project file (without its CR LF) applied to the settings;
// unknown keys, lines without "=" and values out of range change nothing.
void apply_project_line(ProjectSettings& settings, std::string_view line);

}  // namespace htx
