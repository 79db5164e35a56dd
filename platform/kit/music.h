// Music strings: the kit's notation (BASIC's PLAY letters, ended by "$"),
// turned into a score of tones and rests with their lengths in
// milliseconds. The score is plain data: playing it in the foreground or in
// the background is the machine's business.
//
// Notation (letters in either case, spaces ignored):
//   A to G      a note in the current octave; "#" or "+" after it sharpens
//               it, "-" flattens it; a number after it is its own length;
//               dots after it lengthen it by a half, a quarter, ...
//   N n         note n of 1 to 84 (1 is C of octave 0); N0 is a rest
//   O n         octave 0 to 6 (default 4, which starts at middle C)
//   O+ O- > <   one octave up, down
//   S n         silence between notes: 0 none (legato), 1 normal (7/8 of
//               the length sounds), 2 staccato (3/4); default 1
//   L n         length 1 to 64 (1 a whole note, 4 a quarter; default 4)
//   P n         a rest of length n, dots allowed
//   T n         tempo: quarter notes a minute, 32 to 255 (default 120)
//   MN ML MS    normal (7/8 of the length sounds), legato (all of it),
//               staccato (3/4)
//   MF MB       foreground, background: which one is the caller's choice
//   $           the end of the string
// A value outside its command's range is ignored (the command does
// nothing); letters the notation does not know are passed over, so a
// damaged string plays what it can.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace htx::kit {

struct MusicTone {
  uint32_t hz = 0;     // 0: a rest
  double ms = 0;       // how long it sounds (or rests)
  double gap_ms = 0;   // silence after it that articulation leaves
};

struct MusicScore {
  std::vector<MusicTone> tones;
  double total_ms = 0;  // every tone and gap, end to end
};

MusicScore parse_music(std::string_view text);

// Equal temperament, A above middle C (octave 4, semitone 9) at 440 Hz;
// `semitone` counts from C of octave 0.
uint32_t note_frequency(int semitone);

}  // namespace htx::kit
