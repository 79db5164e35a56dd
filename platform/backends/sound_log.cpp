#include "platform/backends/sound_log.h"

#include <cerrno>
#include <cstring>

namespace htx {

SoundLog::~SoundLog() {
  if (file_) std::fclose(file_);
}

std::unique_ptr<SoundLog> SoundLog::open(const std::string& path, pc::Sound* next,
                                         std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the sound log " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<SoundLog>(file, next);
}

void SoundLog::play(const pc::Tone& tone) {
  // Flushed at once: the log is read while a run goes on, and a run that a
  // signal ends must still leave the tones it played.
  std::fprintf(file_, "%u %u %u\n", tone.tick, tone.hz, tone.ms);
  std::fflush(file_);
  if (next_) next_->play(tone);
}

}  // namespace htx
