// PLAY: a music string in the foreground (the reader waits until it ends)
// or in the background (the reader goes on, the clock plays it), or the
// sound control that stops it and switches music off and on.
#include <algorithm>
#include <string_view>

#include "engine/actions/media_actions.h"
#include "engine/context.h"
#include "platform/kit/music.h"

namespace htx {

namespace {

constexpr uint8_t kControl = 0;
constexpr uint8_t kMusicString = 1;
constexpr int kEndlessAbove = 99;

// Offsets in the record: [3] kind; [4] control or repeat code;
// [5..6] big-endian length; [7..] the string.
constexpr size_t kKind = 3, kCode = 4, kLength = 5, kText = 7;

void sound_control(Context& ctx, uint8_t code) {
  if (code == 0) return stop_music(ctx);
  if (code == 1) {
    ctx.music.sound_off = false;
    return;
  }
  ctx.music.sound_off = true;
  stop_music(ctx);
}

// The string as the record holds it; a length that runs past the record
// is cut to what is there.
std::string_view music_text(const RecordView& record) {
  const auto& b = record.bytes;
  if (b.size() < kText) return {};
  const size_t length = size_t(b[kLength]) << 8 | b[kLength + 1];
  return {reinterpret_cast<const char*>(b.data()) + kText, std::min(length, b.size() - kText)};
}

// Repeat code 1: once in the foreground (0 rounds here); 0: once in the
// background; r: r - 1 rounds, without end above 99.
int background_rounds(uint8_t code) {
  if (code == 0) return 1;
  if (code - 1 > kEndlessAbove) return pc::BackgroundMusic::kEndless;
  return code - 1;
}

}  // namespace

void perform_play(Context& ctx, const RecordView& record) {
  ctx.actions.failed_flag = 0;
  const auto& b = record.bytes;
  if (b.size() <= kCode) return;
  const uint8_t kind = b[kKind], code = b[kCode];
  if (kind == kControl) return sound_control(ctx, code);
  if (ctx.music.sound_off) return;
  stop_music(ctx);
  ctx.music.music_kind = kind;
  if (kind != kMusicString) return;
  kit::MusicScore score = kit::parse_music(music_text(record));
  pc::Machine& m = ctx.machine;
  if (code == 1) return pc::play_music(m, score);
  m.music.start(std::move(score), background_rounds(code), pc::clock_ticks(m));
  pc::service_music(m);  // its first tone sounds now
  ctx.music.music_playing = true;
}

}  // namespace htx
