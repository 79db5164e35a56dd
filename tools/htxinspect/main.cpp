// htxinspect: prints a document's header settings, directory, topics and
// cards, and optionally one card's text with its codes made visible. On a
// damaged document it prints the reader's own error text and exits non-zero.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "project_version.h"
#include "tools/builder/document_inspector.h"
#include "tools/htxinspect/picture_convert.h"

namespace {

int usage(FILE* to) {
  std::fputs(
      "usage: htxinspect FILE [--card TOPIC CARD] [--no-cards] [--drive L=DIR]\n"
      "       htxinspect --picture FILE OUT.png [--runs W | --packed-runs W]\n"
      "  FILE        a document (.HTX, or a program with a document appended)\n"
      "  --card T C  also print the text of card C (0-based) of topic T\n"
      "  --no-cards  print the header and directory only\n"
      "  --drive L=DIR  map DOS drive letter L to directory DIR (default C: = /)\n"
      "  --help      show this text\n"
      "  --version   print the program's name and version\n"
      "  --picture   write a PCX, GIF or pixel-run picture as a PNG\n",
      to);
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--picture") return htx::inspect::convert_picture(argc, argv);
  std::string file;
  htx::build::InspectOptions options;
  htx::dos::DriveMap drives;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(stdout);
    if (arg == "--version") {
      std::printf("htxinspect %s\n", htx::kProjectVersion);
      return 0;
    }
    if (arg == "--card" && i + 2 < argc) {
      options.text = htx::CardRef{int16_t(std::atoi(argv[i + 1])), uint8_t(std::atoi(argv[i + 2]))};
      i += 2;
    } else if (arg == "--no-cards") {
      options.cards = false;
    } else if (arg == "--drive" && i + 1 < argc) {
      std::string error;
      if (!htx::dos::add_drive_mappings(drives, argv[++i], error)) {
        std::fprintf(stderr, "htxinspect: %s\n", error.c_str());
        return 2;
      }
    } else if (file.empty() && arg.rfind("--", 0) != 0) {
      file = arg;
    } else {
      return usage(stderr);
    }
  }
  if (file.empty()) return usage(stderr);
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return 1;
  htx::pc::Machine machine;
  htx::dos::Dos dos(drives, cwd);
  htx::Context ctx(machine, dos);
  std::string out;
  const int code = htx::build::inspect_document(ctx, dos.to_dos_path(file), options, out);
  std::fputs(out.c_str(), code ? stderr : stdout);
  return code ? 1 : 0;
}
