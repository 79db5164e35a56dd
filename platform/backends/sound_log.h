// --sound-log FILE: one line per tone as it starts, `TICK HZ MS` (the clock
// tick, the frequency in whole Hz with 0 for a rest, the length in whole
// milliseconds), so a run's sound can be read and compared like its screen.
// The tones go on to the sound the backend plays them with, if any.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/pc/host.h"

namespace htx {

class SoundLog : public pc::Sound {
 public:
  // `next` null: the tones go nowhere else.
  SoundLog(std::FILE* file, pc::Sound* next) : file_(file), next_(next) {}
  ~SoundLog() override;
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // Null with a one-line reason in `error` when the file cannot be created.
  static std::unique_ptr<SoundLog> open(const std::string& path, pc::Sound* next,
                                        std::string& error);

  void play(const pc::Tone& tone) override;
  void set_next(pc::Sound* next) { next_ = next; }

 private:
  std::FILE* file_;
  pc::Sound* next_;
};

}  // namespace htx
