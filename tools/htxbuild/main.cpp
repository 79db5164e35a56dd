// htxbuild: compiles a readable document source into NAME.HTX (or, with a
// program statement, NAME.EXE with the document appended), its volume files
// and its INI file; or into an author's project for the simulator.
#include <cstdio>
#include <string>

#include "project_version.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/file_output.h"
#include "tools/builder/plan_checks.h"
#include "tools/builder/program_copy.h"
#include "tools/builder/project_writer.h"
#include "tools/builder/source_parser.h"

namespace {

int usage(FILE* to) {
  std::fputs(
      "usage: htxbuild SOURCE [-o DIR] [--first-volume-dir DIR] [--program READER]\n"
      "                       [--project DIR]\n"
      "Builds the document described by SOURCE (see tools/README.md).\n"
      "\n"
      "  SOURCE          the document source\n"
      "  -o DIR          write the document files into DIR (default: the current\n"
      "                  directory)\n"
      "  --first-volume-dir DIR\n"
      "                  where the volumes up to the first volume limit of a\n"
      "                  two-directory document go (default: DIR)\n"
      "  --program READER\n"
      "                  make a self-contained program NAME.EXE: a copy of the\n"
      "                  reader with the document appended (stripped when it is\n"
      "                  16 MiB or more)\n"
      "  --project DIR   write the source as a project for the simulator instead:\n"
      "                  DIR/NAME.PRJ and the project directory DIR/NAME (the\n"
      "                  document too when -o is given)\n"
      "  --help          show this text\n"
      "  --version       print the program's name and version\n",
      to);
  return to == stdout ? 0 : 2;
}

bool read_program(const std::string& path, htx::build::DocumentPlan& plan, std::string& error) {
  htx::build::Bytes program;
  if (!htx::build::read_program_copy(path, program, error)) return false;
  plan.program = std::move(program);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_path, out_dir = ".", first_dir, program_path, project_dir;
  bool out_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      out_dir = argv[++i];
      out_given = true;
    } else if (arg == "--project" && i + 1 < argc) {
      project_dir = argv[++i];
    } else if (arg == "--first-volume-dir" && i + 1 < argc) {
      first_dir = argv[++i];
    } else if (arg == "--program" && i + 1 < argc) {
      program_path = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      return usage(stdout);
    } else if (arg == "--version") {
      std::printf("htxbuild %s\n", htx::kProjectVersion);
      return 0;
    } else if (source_path.empty() && arg.rfind("-", 0) != 0) {
      source_path = arg;
    } else {
      return usage(stderr);
    }
  }
  if (source_path.empty()) return usage(stderr);
  std::string source, why;
  if (!htx::build::read_whole_file(source_path, source, why)) {
    std::fprintf(stderr, "htxbuild: cannot read %s: %s\n", source_path.c_str(), why.c_str());
    return 1;
  }
  const size_t slash = source_path.rfind('/');
  const std::string base_dir = slash == std::string::npos ? "." : source_path.substr(0, slash);

  htx::build::DocumentPlan plan;
  htx::build::BuiltDocument built;
  htx::build::BuiltProject project;
  std::string error;
  const bool document = project_dir.empty() || out_given;
  if (!htx::build::parse_document_source(source, base_dir, plan, error) ||
      !(program_path.empty() || read_program(program_path, plan, error)) ||
      !(!document || htx::build::build_document(plan, built, error)) ||
      !(project_dir.empty() || htx::build::build_project(plan, project, error))) {
    std::fprintf(stderr, "htxbuild: %s: %s\n", source_path.c_str(), error.c_str());
    return 1;
  }
  for (const htx::build::PlanWarning& warning : htx::build::plan_warnings(plan))
    std::fprintf(stderr, "htxbuild: %s: %swarning: %s\n", source_path.c_str(),
                 htx::build::at_line(warning.line, "").c_str(), warning.text.c_str());
  // An output file that cannot be written names itself and the reason.
  if ((document && !htx::build::write_document_files(plan, built, out_dir, first_dir, error)) ||
      (!project_dir.empty() && !htx::build::write_project_files(plan, project, project_dir, error))) {
    std::fprintf(stderr, "htxbuild: %s\n", error.c_str());
    return 1;
  }
  if (document)
    std::printf("%s/%s: %zu bytes, %zu topics, %zu volume file(s)\n", out_dir.c_str(),
                htx::build::main_file_name(plan).c_str(), built.main.size(), plan.topics.size(),
                built.volumes.size());
  if (!project_dir.empty())
    std::printf("%s/%s.PRJ: project of %zu topic file(s)\n", project_dir.c_str(), plan.name.c_str(),
                project.topic_files.size());
  return 0;
}
