// The two text files that say where a document's files live: the INI file's
// MAIN line (the directory of the first volumes, often a removable disk) and
// the project file's RESPATH line (directories searched for named files).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace htx {

// The longest resource path a project file may give.
constexpr size_t kResourcePathMax = 80;

// The directory of the first MAIN line, as a directory with its trailing
// backslash ("D" gives "D:\"); nothing when there is no usable one.
std::optional<std::string> ini_main_directory(std::span<const uint8_t> text);

// The value of the first RESPATH line; nothing when there is none, when the
// value is too long, or when the file is a compiled one (first byte ECh).
std::optional<std::string> project_resource_path(std::span<const uint8_t> text);

}  // namespace htx
