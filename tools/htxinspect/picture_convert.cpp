#include "tools/htxinspect/picture_convert.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit/picture_file.h"
#include "platform/kit/png_writer.h"

namespace htx::inspect {

namespace {

int usage() {
  std::fputs(
      "usage: htxinspect --picture FILE OUT.png [--runs WIDTH | --packed-runs WIDTH]\n"
      "  FILE     a PCX or GIF picture, or pixel runs of the given width\n"
      "  OUT.png  written at the picture's own size in its own colours\n",
      stderr);
  return 2;
}

}  // namespace

int convert_picture(int argc, char** argv) {
  if (argc != 4 && argc != 6) return usage();
  const std::string in_path = argv[2], out_path = argv[3];
  int runs_width = 0;
  bool packed = false;
  if (argc == 6) {
    const std::string option = argv[4];
    if (option != "--runs" && option != "--packed-runs") return usage();
    packed = option == "--packed-runs";
    runs_width = std::atoi(argv[5]);
    if (runs_width < 1) return usage();
  }
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "htxinspect: %s: cannot be read\n", in_path.c_str());
    return 1;
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  const auto picture = runs_width ? kit::decode_pixel_runs(file, runs_width, packed)
                                  : kit::decode_picture(file);
  if (!picture) {
    std::fprintf(stderr, "htxinspect: %s: not a picture the reader shows\n", in_path.c_str());
    return 1;
  }
  if (picture->status == kit::PictureStatus::damaged)
    std::fprintf(stderr, "htxinspect: %s: damaged; written as far as it could be read\n",
                 in_path.c_str());
  std::string error;
  if (!kit::write_png(out_path, picture->pixels, picture->width, picture->height,
                      picture->palette, error)) {
    std::fprintf(stderr, "htxinspect: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace htx::inspect
