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
      "\n";
}

}  // namespace htx
