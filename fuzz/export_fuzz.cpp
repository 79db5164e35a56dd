// Whole document files of any bytes, exported as a web site and as text
// into a scratch directory: nothing may crash, hang or write outside it.
// Each input exports at most a few dozen cards, so that a directory that
// claims thousands of topics stays quick.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "tools/export/export_run.h"

namespace {

void empty_directory(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::test::TempDir temp;
  static FILE* quiet = std::fopen("/dev/null", "w");
  const std::string document = temp.path() + "/DOC.HTX";
  {
    std::ofstream file(document, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  htx::exporting::ExportOptions options;
  options.messages = quiet;
  options.most_cards = 40;
  for (const auto format : {htx::exporting::ExportFormat::html, htx::exporting::ExportFormat::text}) {
    options.format = format;
    const std::string out = temp.path() + "/out";
    htx::exporting::export_document(document, out, options);
    empty_directory(out);
  }
  return 0;
}
