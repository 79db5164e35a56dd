#include "simulator/usage.h"

namespace htx {

std::string simulator_usage() {
  return
      "Usage: simulator [host options] [TOKEN] PROJECT[.PRJ] [TOPIC-CARD]\n"
      "\n"
      "Runs an author's Varkon project from its project file and the compiled\n"
      "card files in the project directory beside it (PROJECT\\DIRn\\CMPn.EXT).\n"
      "\n"
      "Arguments, by position:\n"
      "  TOKEN           the authoring tool's launch token: the screen is left\n"
      "                  as the simulator last showed it when it ends\n"
      "  PROJECT         the project file; .PRJ is added when missing\n"
      "  TOPIC-CARD      start at this card, e.g. 12-3 or 12,3 (else HOME)\n"
      "\n"
      "Keys of the author (besides the reader's):\n"
      "    Alt-F4        leave and hand the card on screen back (status file)\n"
      "    Alt-X         leave without touching the status file\n"
      "    Alt-H         draw a new hotspot over a picture card (HOTSPOT.LOG)\n"
      "    Shift-Alt-M   mouse off (try the keyboard selection) and on again\n"
      "    F12           how much memory is free\n"
      "\n"
      "VK.CFG in the simulator's own directory gives its colours and printer.\n"
      "\n"
      "Exit status:\n"
      "    0   the simulator ended normally\n"
      "    1   not enough memory, or an internal error\n"
      "    4   no such project file or directory\n"
      "    6   nothing to do: no project named\n"
      "   11   the project directory has no project file\n"
      "   12   the project file has no project directory\n"
      "   15   the project file is no project file (or longer than 12 288 bytes)\n"
      "   16   the start card has not been compiled\n"
      "   18   error in a button script; 19: a button script's layout\n"
      "Any other status is the number of the message that ended the run; that\n"
      "message is also written to standard error once the screen is restored.\n"
      "\n";
}

}  // namespace htx
