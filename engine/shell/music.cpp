#include "engine/shell/music.h"

#include "engine/context.h"

namespace htx {

namespace {
constexpr uint8_t kMusicString = 1;
}

void pause_music(Context& ctx) {
  MusicState& s = ctx.music;
  if (!s.music_playing) return;
  if (s.music_kind == kMusicString) ctx.machine.music.suspend(pc::clock_ticks(ctx.machine));
  s.music_playing = false;
  s.music_paused = true;
}

void resume_music(Context& ctx) {
  MusicState& s = ctx.music;
  if (!s.music_paused) return;
  if (s.music_kind == kMusicString) {
    ctx.machine.music.resume(pc::clock_ticks(ctx.machine));
    s.music_playing = true;
  }
  s.music_paused = false;
}

void stop_music(Context& ctx) {
  MusicState& s = ctx.music;
  if (!s.music_playing && !s.music_paused) return;
  if (s.music_kind == kMusicString) ctx.machine.music.off();
  s.music_playing = false;
  s.music_paused = false;
}

void poll_music(Context& ctx) {
  MusicState& s = ctx.music;
  if (s.music_playing && s.music_kind == kMusicString &&
      ctx.machine.music.ended(pc::clock_ticks(ctx.machine))) {
    ctx.machine.music.off();
    s.music_playing = false;
  }
}

}  // namespace htx
