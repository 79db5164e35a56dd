// The music-string reader. It never fails: whatever the string holds, the
// score is what could be read of it, up to "$" or the string's end.
#include "platform/kit/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace htx::kit {

namespace {

constexpr int kOctaves = 7;
constexpr int kNotes = kOctaves * 12;  // 84
constexpr int kMiddleA = 4 * 12 + 9;

class MusicReader {
 public:
  explicit MusicReader(std::string_view text) : text_(text) {}

  MusicScore read() {
    while (pos_ < text_.size()) {
      const char c = char(std::toupper(static_cast<unsigned char>(text_[pos_++])));
      if (c == '$' || c == '\0') break;
      command(c);
    }
    return std::move(score_);
  }

 private:
  void command(char c) {
    switch (c) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
        note_letter(c);
        break;
      case 'N':
        // Without a number N is a rest.
        if (const std::optional<int> n = in_range(number().value_or(0), 0, kNotes)) {
          if (*n == 0) rest(length_);
          else tone(*n - 1, length_);
        }
        break;
      case 'O': octave(); break;
      case '>': octave_ = std::min(octave_ + 1, kOctaves - 1); break;
      case '<': octave_ = std::max(octave_ - 1, 0); break;
      case 'L': length_ = in_range(number(), 1, 64).value_or(length_); break;
      case 'P': rest(in_range(number(), 1, 64).value_or(length_)); break;
      case 'T': tempo_ = in_range(number(), 32, 255).value_or(tempo_); break;
      case 'S': silence(); break;
      case 'M': style(); break;
      default: break;  // spaces and letters the notation does not know
    }
  }

  void note_letter(char c) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = octave_ * 12 + kSemitone[c - 'A'];
    if (pos_ < text_.size()) {
      const char a = text_[pos_];
      if (a == '#' || a == '+') ++semitone, ++pos_;
      else if (a == '-') --semitone, ++pos_;
    }
    const std::optional<int> own = in_range(number(), 1, 64);
    tone(std::clamp(semitone, 0, kNotes - 1), own.value_or(length_));
  }

  // "O n" sets the octave, "O+" and "O-" step it; an octave outside 0 to 6
  // is ignored.
  void octave() {
    skip_spaces();
    int wanted = octave_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
      wanted += text_[pos_++] == '+' ? 1 : -1;
    else if (const std::optional<int> n = number())
      wanted = *n;
    if (wanted >= 0 && wanted < kOctaves) octave_ = wanted;
  }

  // "S n": the silence between notes, 0 none (legato), 1 an eighth
  // (normal), 2 a quarter (staccato).
  void silence() {
    static constexpr double kSounding[] = {1.0, 7.0 / 8, 3.0 / 4};
    if (const std::optional<int> n = in_range(number(), 0, 2)) sounding_ = kSounding[*n];
  }

  void style() {
    skip_spaces();
    if (pos_ >= text_.size()) return;
    switch (std::toupper(static_cast<unsigned char>(text_[pos_]))) {
      case 'N': sounding_ = 7.0 / 8; break;
      case 'L': sounding_ = 1.0; break;
      case 'S': sounding_ = 3.0 / 4; break;
      case 'F': case 'B': break;
      default: return;  // not a style: the letter is read on its own
    }
    ++pos_;
  }

  void tone(int semitone, int length) {
    const double ms = dotted(whole_ms() / length);
    const double sounding = ms * sounding_;
    add({note_frequency(semitone), sounding, ms - sounding});
  }

  void rest(int length) { add({0, dotted(whole_ms() / length), 0}); }

  void add(const MusicTone& t) {
    score_.tones.push_back(t);
    score_.total_ms += t.ms + t.gap_ms;
  }

  // Each dot adds half of what the one before it added.
  double dotted(double ms) {
    double add = ms / 2;
    while (pos_ < text_.size() && text_[pos_] == '.') {
      ms += add;
      add /= 2;
      ++pos_;
    }
    return ms;
  }

  double whole_ms() const { return 4 * 60000.0 / tempo_; }

  // A command's value outside its range is ignored, as if it were not
  // there (T20, O8).
  static std::optional<int> in_range(std::optional<int> n, int low, int high) {
    if (n && *n >= low && *n <= high) return n;
    return std::nullopt;
  }

  // Digits after optional spaces; a huge number stays huge (and is then
  // out of its range) without overflowing.
  std::optional<int> number() {
    skip_spaces();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
      return std::nullopt;
    int n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      n = std::min(n * 10 + (text_[pos_] - '0'), 1000000);
      ++pos_;
    }
    return n;
  }

  void skip_spaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
  double sounding_ = 7.0 / 8;
  MusicScore score_;
};

}  // namespace

uint32_t note_frequency(int semitone) {
  return static_cast<uint32_t>(std::lround(440.0 * std::pow(2.0, (semitone - kMiddleA) / 12.0)));
}

MusicScore parse_music(std::string_view text) { return MusicReader(text).read(); }

}  // namespace htx::kit
