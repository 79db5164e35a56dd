// A document written in the builder's source notation, built into a
// temporary directory and read through the reading loop with a key script
// on the headless machine; what the user saw comes back as a screen dump.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/context.h"

namespace htx::test {

struct ReadingResult {
  bool built = false;     // the source built and the document opened
  std::string error;      // why not
  std::optional<int> status;  // the run ended through shutdown with this
  std::string dump;       // the screen when the script ran out or the loop returned
};

// `inspect` (optional) looks at the context once the loop has returned or
// the run has ended.
// `prepare` (optional) changes the context once the first card is located,
// just before the loop starts.
ReadingResult read_document(std::string_view source, std::string_view script,
                            const std::function<void(Context&)>& inspect = {},
                            const std::function<void(Context&)>& prepare = {});

}  // namespace htx::test
