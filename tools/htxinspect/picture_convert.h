// htxinspect --picture: an author's picture (PCX, GIF, or pixel runs with
// their width) decoded as the reader decodes it and written as a PNG.
#pragma once

namespace htx::inspect {

// argv from the program's own: `--picture FILE OUT.png [--runs W | --packed-runs W]`.
// Returns the exit status: 0 written, 1 not a picture or not written, 2 usage.
int convert_picture(int argc, char** argv);

}  // namespace htx::inspect
