// Volume files (the document's name with the volume number as extension,
// NAME.007 or else NAME.7, in one of two directories when the INI file says
// so) and author files looked up on the resource path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace htx {

struct Context;
struct DocumentState;

// Builds the path of volume v in current_file_name and checks that the file
// is there: 1, or 0 with last_error 4. Volume 0 is the document itself.
int open_volume(Context& ctx, int volume);

// Succeeds at once when current_file_name exists; otherwise tries the first
// volume directory (two-directory documents), then each directory of the
// resource path, and puts the first existing path in current_file_name.
// 0 when nothing is found (the caller reports it).
int find_resource_file(Context& ctx);

// The file that holds a table or a card of volume v: the main document (its
// handle, with the base offset to add to document offsets) or the volume
// opened read-only. Fails with 4 (missing) or 2/3 (open).
struct VolumeFile {
  int handle = -1;
  int32_t length = 0;
  bool opened = false;  // a volume opened here, to be closed by the caller
};
bool open_volume_file(Context& ctx, DocumentState& doc, int volume, VolumeFile& out);
void close_volume_file(Context& ctx, VolumeFile& file);

// Both volume directories become the document's own directory; the INI
// file's MAIN line (document name with extension INI) moves the first one.
void read_volume_directories(Context& ctx, DocumentState& doc);

// The directory part of a DOS path, up to and including its last backslash
// (or the colon of a bare drive); empty when it has none.
std::string_view dos_directory_part(std::string_view path);

}  // namespace htx
