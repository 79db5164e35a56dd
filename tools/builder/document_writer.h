// Turns a DocumentPlan into the stored files of a document, and writes them
// into directories of the Linux file system.
#pragma once

#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

// False with a one-line reason when the plan cannot be stored (a limit of
// the format, a card in two places, volumes out of order for the split
// table, ...).
bool build_document(const DocumentPlan& plan, BuiltDocument& out, std::string& error);

// Writes NAME.HTX (or, appended, NAME.EXE), the volumes (NAME.007, or NAME.7
// with short_volume_names) and NAME.INI into `dir`; volumes up to the first
// volume limit of a two-directory document go to `first_volume_dir`.
bool write_document_files(const DocumentPlan& plan, const BuiltDocument& built, const std::string& dir,
                          const std::string& first_volume_dir, std::string& error);

// The file name of volume v ("DOC.007" or "DOC.7").
std::string volume_file_name(const DocumentPlan& plan, int volume);
// "DOC.HTX", or "DOC.EXE" for a document appended to a program.
std::string main_file_name(const DocumentPlan& plan);

}  // namespace htx::build
