#include "engine/document/volume_files.h"

#include <cctype>
#include <cstdio>

#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr size_t kIniMaxBytes = 12288;

// Replaces everything after the last "." of the file name part by `ext`
// (the name gets a "." when it has none).
std::string with_extension(std::string_view path, std::string_view ext) {
  const size_t name_start = dos_directory_part(path).size();
  const size_t dot = path.rfind('.');
  std::string out(path.substr(0, dot != std::string_view::npos && dot >= name_start ? dot : path.size()));
  out += '.';
  out += ext;
  return out;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i]))) return false;
  return true;
}

// The value of the first MAIN line: the line starts with MAIN in any case,
// then anything up to "=", blanks, and the value up to a blank or the end.
bool ini_main_value(std::string_view text, std::string& value) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (line.size() < 4 || !equal_ignoring_case(line.substr(0, 4), "MAIN")) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    size_t v = eq + 1;
    while (v < line.size() && line[v] == ' ') ++v;
    size_t v_end = v;
    while (v_end < line.size() && line[v_end] != ' ' && line[v_end] != '\t') ++v_end;
    value.assign(line.substr(v, v_end - v));
    return true;
  }
  return false;
}

}  // namespace

std::string_view dos_directory_part(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  if (slash != std::string_view::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return {};
}

int open_volume(Context& ctx, int volume) {
  const DocumentState& doc = *ctx.document;
  if (volume == 0) {
    ctx.current_file_name = doc.document_name;
    return 1;
  }
  std::string base = doc.document_name;
  if ((doc.doc_flags_c & kFlagCTwoVolumeDirs) && doc.directory) {
    const auto& dirs = doc.directory->volume_dirs;
    const VolumeDirectory& dir = volume <= dirs[0].limit ? dirs[0] : dirs[1];
    base = dir.directory + std::string(doc.document_name.substr(dos_directory_part(doc.document_name).size()));
  }
  char digits[12];
  std::snprintf(digits, sizeof digits, "%03d", volume);
  ctx.current_file_name = with_extension(base, digits);
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  std::snprintf(digits, sizeof digits, "%d", volume);
  ctx.current_file_name = with_extension(base, digits);
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  ctx.last_error = kErrUnableToFind;
  return 0;
}

int find_resource_file(Context& ctx) {
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  const DocumentState* doc = ctx.document.get();
  if (!doc) return 0;
  const std::string name = ctx.current_file_name;
  if ((doc->doc_flags_c & kFlagCTwoVolumeDirs) && doc->directory) {
    std::string candidate = doc->directory->volume_dirs[0].directory + name;
    if (file_exists(ctx, candidate)) {
      ctx.current_file_name = candidate;
      return 1;
    }
  }
  std::string_view path = doc->resource_path;
  while (!path.empty()) {
    const size_t semi = path.find(';');
    std::string dir(path.substr(0, semi));
    path = semi == std::string_view::npos ? std::string_view{} : path.substr(semi + 1);
    if (dir.empty()) continue;
    if (dir.back() != '\\') dir += '\\';
    std::string candidate = dir + name;
    if (candidate.size() < kPathBytes && file_exists(ctx, candidate)) {
      ctx.current_file_name = candidate;
      return 1;
    }
  }
  return 0;
}

bool open_volume_file(Context& ctx, DocumentState& doc, int volume, VolumeFile& out) {
  out = {};
  if (volume == 0) {
    out.handle = doc.doc_handle;
    out.length = int32_t(doc.base_offset + doc.document_length);
    return true;
  }
  if (!open_volume(ctx, volume)) return false;
  out.handle = file_open(ctx, kOpenRead);
  if (out.handle < 0) return false;
  out.opened = true;
  out.length = file_length(ctx, out.handle);
  return true;
}

void close_volume_file(Context& ctx, VolumeFile& file) {
  if (file.opened) file_close(ctx, file.handle);
  file = {};
}

void read_volume_directories(Context& ctx, DocumentState& doc) {
  auto& dirs = doc.directory->volume_dirs;
  const std::string own(dos_directory_part(doc.document_name));
  dirs[0].directory = own;
  dirs[1].directory = own;
  // The INI file is optional: a file that cannot be read leaves no error.
  const std::string saved = ctx.current_file_name;
  const int16_t saved_error = ctx.last_error;
  ctx.current_file_name = with_extension(doc.document_name, "INI");
  if (file_exists(ctx, ctx.current_file_name)) {
    const int handle = file_open(ctx, kOpenRead);
    if (handle >= 0) {
      const int32_t length = file_length(ctx, handle);
      std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
      if (length >= 0 && size_t(length) <= kIniMaxBytes && buffer.size() >= size_t(length) &&
          file_seek(ctx, handle, 0) && file_read(ctx, handle, buffer.data(), uint16_t(length))) {
        std::string value;
        if (ini_main_value(std::string_view(reinterpret_cast<const char*>(buffer.data()), size_t(length)),
                           value) &&
            !value.empty()) {
          if (value.size() == 1)
            value += ":\\";
          else if (value.back() != '\\')
            value += '\\';
          dirs[0].directory = value;
        }
      }
      file_close(ctx, handle);
    }
  }
  ctx.current_file_name = saved;
  ctx.last_error = saved_error;
}

}  // namespace htx
