#include "engine/document/volume_files.h"

#include <cstdio>

#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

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
  if (volumes_in_two_dirs(doc) && doc.directory) {
    const auto& dirs = doc.directory->volume_dirs;
    const VolumeDirectory& dir = volume <= dirs[0].limit ? dirs[0] : dirs[1];
    base = dir.directory + std::string(doc.document_name.substr(dos_directory_part(doc.document_name).size()));
  }
  char digits[12];
  std::snprintf(digits, sizeof digits, "%03d", volume);
  const std::string full_name = with_extension(base, digits);
  ctx.current_file_name = full_name;
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  std::snprintf(digits, sizeof digits, "%d", volume);
  ctx.current_file_name = with_extension(base, digits);
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  // Neither is there: the message names the volume's usual name, the one
  // the document was made with, rather than the fallback tried last.
  ctx.current_file_name = full_name;
  ctx.last_error = kErrUnableToFind;
  return 0;
}

int find_resource_file(Context& ctx) {
  if (file_exists(ctx, ctx.current_file_name)) return 1;
  const DocumentState* doc = ctx.document.get();
  if (!doc) return 0;
  const std::string name = ctx.current_file_name;
  if (volumes_in_two_dirs(*doc) && doc->directory) {
    std::string candidate = doc->directory->volume_dirs[0].directory + name;
    if (candidate.size() < kPathBytes && file_exists(ctx, candidate)) {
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
  file_read_ahead(ctx, out.handle);
  out.opened = true;
  out.length = file_length(ctx, out.handle);
  return true;
}

void close_volume_file(Context& ctx, VolumeFile& file) {
  if (file.opened) file_close(ctx, file.handle);
  file = {};
}

void read_volume_directories(Context& ctx, DocumentState& doc) {
  // The INI file is optional: one that cannot be read leaves no error.
  const std::string saved = ctx.current_file_name;
  const int16_t saved_error = ctx.last_error;
  const VolumeDirectories found = read_document_ini(ctx, doc.document_name);
  doc.directory->volume_dirs[0].directory = found.first;
  doc.directory->volume_dirs[1].directory = found.second;
  ctx.current_file_name = saved;
  ctx.last_error = saved_error;
}

}  // namespace htx
