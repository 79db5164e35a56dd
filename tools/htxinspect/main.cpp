// htxinspect: prints a document's header settings, directory, topics and
// cards, or one card and its text with its codes made visible. Whatever
// cannot be read is reported on standard error with the reader's own text
// and the file concerned, and the exit status is then 1.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "engine/ui/file_names.h"
#include "project_version.h"
#include "tools/builder/card_argument.h"
#include "tools/builder/document_inspector.h"
#include "tools/htxinspect/picture_convert.h"

namespace {

int usage(FILE* to) {
  std::fputs(
      "usage: htxinspect FILE [--card TOPIC-CARD | --card TOPIC CARD] [--no-cards] [--drive L=DIR]\n"
      "       htxinspect --picture FILE OUT.png [--runs W | --packed-runs W]\n"
      "  FILE           a document (.HTX, or a program with a document appended)\n"
      "  --card T-C     print only card C of topic T and its text; C counts from 1,\n"
      "                 as on the reader's command line (12-3)\n"
      "  --card T C     the same with C counted from 0, as in a document source\n"
      "  --no-cards     print the header and directory only\n"
      "  --drive L=DIR  map DOS drive letter L to directory DIR (default C: = /)\n"
      "  --help         show this text\n"
      "  --version      print the program's name and version\n"
      "  --picture      write a PCX, GIF or pixel-run picture as a PNG\n"
      "Exit status: 0 when everything was read, 1 when the document, a card or\n"
      "the card asked for cannot be read (reported on standard error), 2 for a\n"
      "wrong command line.\n",
      to);
  return to == stdout ? 0 : 2;
}

int bad_option(const std::string& why) {
  std::fprintf(stderr, "htxinspect: %s\n", why.c_str());
  return 2;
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
    if (arg == "--card") {
      const char* next = i + 2 < argc ? argv[i + 2] : nullptr;
      int used = 0;
      std::optional<htx::CardRef> card =
          i + 1 < argc ? htx::build::parse_card_argument(argv[i + 1], next, used) : std::nullopt;
      if (!card)
        return bad_option("--card takes TOPIC-CARD (card from 1, as the reader takes it: 12-3) or TOPIC CARD "
                          "(card from 0), with a topic of 1 to 9999");
      options.text = card;
      options.document = false;
      options.cards = false;
      i += used;
    } else if (arg == "--no-cards") {
      options.cards = false;
    } else if (arg == "--drive" && i + 1 < argc) {
      std::string error;
      if (!htx::dos::add_drive_mappings(drives, argv[++i], error)) return bad_option(error);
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
  const std::string dos_name = dos.to_dos_path(file);
  // The file is named as it was typed while it cannot be found.
  htx::remember_typed_name(ctx, dos_name, file);
  const htx::build::InspectReport report = htx::build::inspect_document(ctx, dos_name, options);
  std::fputs(report.out.c_str(), stdout);
  size_t start = 0;
  while (start < report.problems.size()) {
    const size_t end = report.problems.find('\n', start);
    std::fprintf(stderr, "htxinspect: %s\n", report.problems.substr(start, end - start).c_str());
    start = end == std::string::npos ? report.problems.size() : end + 1;
  }
  return report.status ? 1 : 0;
}
