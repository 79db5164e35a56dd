#include "tools/export/progress.h"

namespace htx::exporting {

namespace {
constexpr int kBarWidth = 40;
}

Progress::Progress(std::FILE* to, bool shown, int total)
    : to_(to), shown_(shown && total >= kProgressFromCards), total_(total) {}

Progress::~Progress() { clear(); }

void Progress::step(int done) {
  if (!shown_ || total_ <= 0) return;
  const int filled = int(long(done) * kBarWidth / total_);
  // Redrawing only when the bar grows keeps the terminal from being flooded.
  if (filled == drawn_ && done != total_) return;
  drawn_ = filled;
  std::fprintf(to_, "\r[");
  for (int i = 0; i < kBarWidth; ++i) std::fputc(i < filled ? '#' : '.', to_);
  std::fprintf(to_, "] %d/%d cards", done, total_);
  std::fflush(to_);
}

void Progress::clear() {
  if (!shown_ || drawn_ < 0) return;
  std::fprintf(to_, "\r%*s\r", kBarWidth + 32, "");
  std::fflush(to_);
  drawn_ = -1;
}

}  // namespace htx::exporting
