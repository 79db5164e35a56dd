#include "reader/usage.h"

namespace htx {

std::string reader_usage() {
  return
      "Usage: reader [host options] [/option ...] [DOCUMENT[.HTX]] [TOPIC-CARD]\n"
      "\n"
      "Opens a Varkon hypertext document: the one appended to the program, the\n"
      "one named, or else the first *.HTX file of the current directory.\n"
      "\n"
      "Reader options (after / or -, in any case):\n"
      "  g               grey: no colour attributes\n"
      "  c               colour attributes even on a display not classed as colour\n"
      "  ns              no save: never write the configuration file\n"
      "  nm              no mouse\n"
      "  v               print the version and end\n"
      "  TOPIC-CARD      start at this card, e.g. 12-3 (topic 1-9999, card 1-256)\n"
      "  h, ?            show this text (also --help)\n"
      "\n"
      "A DOCUMENT that is a directory opens the first *.HTX file in it; a DOS path\n"
      "with a drive letter (D:\\TOUR.HTX) names a file on a drive of --drive.\n"
      "\n"
      "Exit status:\n"
      "    0   the reader ended normally\n"
      "    1   not enough memory, or an internal error\n"
      "    2   unable to open a file (also: a wrong host option)\n"
      "    3   too many files open\n"
      "    4   unable to find a file or the first card\n"
      "    5   unable to read a file\n"
      "    7   no document: none named and no *.HTX file found\n"
      "    8   file corrupted, or version incompatible\n"
      "   15   bad or missing file (too short to be a document)\n"
      "The message of an error that ends the reader is also written to standard\n"
      "error once the screen is restored.\n"
      "\n";
}

}  // namespace htx
