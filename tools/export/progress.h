// A progress bar on standard error while a document of many cards exports;
// nothing when standard error is not a terminal, so logs stay clean.
#pragma once

#include <cstdio>

namespace htx::exporting {

class Progress {
 public:
  // `total` cards; shown only when `shown` (a terminal) and the document is
  // large enough to take a moment.
  Progress(std::FILE* to, bool shown, int total);
  ~Progress();
  void step(int done);
  // Clears the bar, so that a message can take the line.
  void clear();

 private:
  std::FILE* to_;
  bool shown_;
  int total_;
  int drawn_ = -1;  // the last width drawn, -1 none
};

// Documents with fewer cards export too quickly to need a bar.
constexpr int kProgressFromCards = 500;

}  // namespace htx::exporting
