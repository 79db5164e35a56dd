// Program-wide requests the reading loop serves: the document's F1 request
// (go to the help card), raised by the loop itself and by modal screens.
#pragma once

namespace htx {

struct NavigationState {
  bool help_request = false;
};

}  // namespace htx
