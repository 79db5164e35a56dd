// A document written in the builder's source notation, built into a
// temporary directory and read by the reader's own start-up (the same run a
// user starts) with a key script on the headless machine; what the user saw
// comes back as the screen dump the reader's --dump writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/context.h"

namespace htx::test {

struct ReadingResult {
  bool built = false;        // the source built and the reader reached its first card
  std::string error;         // why not
  int status = -1;           // the exit status the run ended with
  bool input_ended = false;  // the script ran out (false: the reader ended first)
  std::string dump;          // the screen when the script ran out, or the reader's last
};

// `prepare` (optional) changes the context once the reader has located the
// first card (its services installed as its main installs them), just
// before the loop starts.
// `inspect` (optional) looks at the context once the loop has returned
// (the document still open), however the run ended.
ReadingResult read_document(std::string_view source, std::string_view script,
                            const std::function<void(Context&)>& inspect = {},
                            const std::function<void(Context&)>& prepare = {});

// The beeps a dump counts; -1 when it counts none.
int beeps_of(const std::string& dump);

}  // namespace htx::test
