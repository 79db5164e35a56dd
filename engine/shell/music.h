// The reader's side of background music: whether sound is wanted, what
// kind of sound the last PLAY started, and the pause around everything
// that would have stopped the speaker's timer on the PC (reading a file,
// drawing a picture, running another program). The tones themselves are
// the machine's (pc::BackgroundMusic).
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct MusicState {
  bool sound_off = false;    // PLAY OFF: music strings are ignored until PLAY ON
  uint8_t music_kind = 0;    // kind of the last PLAY that named one (1: a music string)
  bool music_playing = false;
  bool music_paused = false;
};

void pause_music(Context& ctx);
void resume_music(Context& ctx);
void stop_music(Context& ctx);
// Called while the reader waits for the user: notices music that has ended.
void poll_music(Context& ctx);

// Pauses background music for as long as it lives.
class MusicPause {
 public:
  explicit MusicPause(Context& ctx) : ctx_(ctx) { pause_music(ctx_); }
  ~MusicPause() { resume_music(ctx_); }
  MusicPause(const MusicPause&) = delete;
  MusicPause& operator=(const MusicPause&) = delete;

 private:
  Context& ctx_;
};

}  // namespace htx
