// htxexport: writes a document as a static web site (a page per card, an
// index and a search page) or as one plain text file, for reading and
// keeping outside the reader.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos/dos.h"
#include "project_version.h"
#include "tools/export/export_run.h"

namespace {

int usage(FILE* to) {
  std::fputs(
      "usage: htxexport DOCUMENT OUTDIR [--html | --text] [--drive L=DIR]\n"
      "  DOCUMENT       a document (.HTX, or a program with a document appended)\n"
      "  OUTDIR         the directory to write into (made when missing)\n"
      "  --html         a static web site: a page per card, index.html and\n"
      "                 search.html (the default)\n"
      "  --text         one UTF-8 text file, NAME.txt, every card in topic order\n"
      "  --drive L=DIR  map DOS drive letter L to directory DIR (default C: = /)\n"
      "  --help         show this text\n"
      "  --version      print the program's name and version\n"
      "Exit status: 0 when every card was exported, 1 when the document cannot\n"
      "be opened, a card was skipped (reported on standard error) or the output\n"
      "cannot be written, 2 for a wrong command line.\n",
      to);
  return to == stdout ? 0 : 2;
}

int bad_option(const std::string& why) {
  std::fprintf(stderr, "htxexport: %s\n", why.c_str());
  usage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  htx::exporting::ExportOptions options;
  std::string document, out_dir;
  bool format_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(stdout);
    if (arg == "--version") {
      std::printf("htxexport %s\n", htx::kProjectVersion);
      return 0;
    }
    if (arg == "--html" || arg == "--text") {
      const auto format = arg == "--html" ? htx::exporting::ExportFormat::html : htx::exporting::ExportFormat::text;
      if (format_given && format != options.format) return bad_option("--html and --text exclude each other");
      options.format = format;
      format_given = true;
    } else if (arg == "--drive") {
      std::string error;
      if (i + 1 >= argc) return bad_option("--drive takes L=DIR");
      if (!htx::dos::add_drive_mappings(options.drives, argv[++i], error)) return bad_option(error);
    } else if (arg.rfind("--", 0) == 0) {
      return bad_option("unknown option " + arg);
    } else if (document.empty()) {
      document = arg;
    } else if (out_dir.empty()) {
      out_dir = arg;
    } else {
      return bad_option("too many arguments");
    }
  }
  if (document.empty() || out_dir.empty()) return bad_option("a DOCUMENT and an OUTDIR are needed");
  options.progress = isatty(STDERR_FILENO);
  return htx::exporting::export_document(document, out_dir, options).status;
}
