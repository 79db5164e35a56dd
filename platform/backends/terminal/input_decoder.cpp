#include "platform/backends/terminal/input_decoder.h"

#include <array>
#include <optional>

#include "platform/backends/terminal/picture_form.h"
#include "platform/pc/cp437.h"
#include "platform/pc/key_words.h"
#include "platform/pc/machine.h"

namespace htx::term {

namespace {

using pc::KeyName;
constexpr uint8_t kEsc = 0x1B;

// A sequence longer than this is not one the decoder knows: it is dropped.
constexpr size_t kMaxSequence = 40;

void emit_key(KeyName key, uint8_t mods, std::vector<InputEvent>& out) {
  if (const auto word = pc::key_word(key, mods))
    out.push_back({InputEvent::Kind::key, *word, mods});
}

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
// Meta is taken as Alt, which is what a PC keyboard has in its place.
uint8_t xterm_mods(int param) {
  const int bits = param - 1;
  if (bits <= 0) return 0;
  uint8_t mods = 0;
  if (bits & 1) mods |= pc::kModShift;
  if (bits & 2) mods |= pc::kModAlt;
  if (bits & 4) mods |= pc::kModCtrl;
  if (bits & 8) mods |= pc::kModAlt;   // xterm Meta (kitty: Super)
  if (bits & 32) mods |= pc::kModAlt;  // kitty Meta
  return mods;
}

// A control character as the key combination that types it.
struct ControlKey {
  KeyName key;
  uint8_t mods;
};
std::optional<ControlKey> control_key(uint8_t c, uint8_t backspace_byte) {
  if (c == backspace_byte) return ControlKey{KeyName::Backspace, 0};
  switch (c) {
    case '\r': return ControlKey{KeyName::Enter, 0};
    case '\n': return ControlKey{KeyName::Enter, pc::kModCtrl};
    case '\t': return ControlKey{KeyName::Tab, 0};
    case kEsc: return ControlKey{KeyName::Esc, 0};
    case 0x7F: return ControlKey{KeyName::Backspace, pc::kModCtrl};
    case 0x00: return ControlKey{KeyName::Digit2, pc::kModCtrl};
    case 0x1C: return ControlKey{KeyName::Backslash, pc::kModCtrl};
    case 0x1D: return ControlKey{KeyName::RightBracket, pc::kModCtrl};
    case 0x1E: return ControlKey{KeyName::Digit6, pc::kModCtrl};
    case 0x1F: return ControlKey{KeyName::Minus, pc::kModCtrl};
    default: break;
  }
  if (c >= 0x01 && c <= 0x1A)
    return ControlKey{static_cast<KeyName>(static_cast<int>(KeyName::A) + c - 1), pc::kModCtrl};
  return std::nullopt;
}

// A character typed with modifiers: as the key that types it, so that
// Alt-x is Alt-X's word and Ctrl-Shift-letters keep their Ctrl form.
void emit_char_with_mods(uint32_t code, uint8_t mods, uint8_t backspace_byte,
                         std::vector<InputEvent>& out) {
  if (code < 0x20 || code == 0x7F) {
    if (const auto ck = control_key(static_cast<uint8_t>(code), backspace_byte))
      emit_key(ck->key, static_cast<uint8_t>(ck->mods | mods), out);
    return;
  }
  if (code < 0x80) {
    if (const auto ck = pc::key_for_char(static_cast<uint8_t>(code))) {
      const uint8_t held = static_cast<uint8_t>(mods | (ck->shifted ? pc::kModShift : 0));
      if (mods == 0) {
        const uint8_t ch = static_cast<uint8_t>(code);
        out.push_back({InputEvent::Kind::key, pc::typed_char_word(ch), pc::typed_char_shift(ch)});
      } else {
        emit_key(ck->key, held, out);
      }
    }
    return;
  }
  if (const auto byte = pc::unicode_to_cp437(static_cast<char32_t>(code)))
    out.push_back({InputEvent::Kind::key, pc::typed_char_word(*byte), 0});
}

size_t utf8_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<KeyName> tilde_key(int n) {
  switch (n) {
    case 1: case 7: return KeyName::GreyHome;
    case 2: return KeyName::GreyIns;
    case 3: return KeyName::GreyDel;
    case 4: case 8: return KeyName::GreyEnd;
    case 5: return KeyName::GreyPgUp;
    case 6: return KeyName::GreyPgDn;
    case 11: return KeyName::F1;
    case 12: return KeyName::F2;
    case 13: return KeyName::F3;
    case 14: return KeyName::F4;
    case 15: return KeyName::F5;
    case 17: return KeyName::F6;
    case 18: return KeyName::F7;
    case 19: return KeyName::F8;
    case 20: return KeyName::F9;
    case 21: return KeyName::F10;
    case 23: return KeyName::F11;
    case 24: return KeyName::F12;
    default: return std::nullopt;
  }
}

// Final bytes shared by the CSI and SS3 forms of the cursor block and F1-F4.
std::optional<KeyName> letter_key(char final_byte) {
  switch (final_byte) {
    case 'A': return KeyName::GreyUp;
    case 'B': return KeyName::GreyDown;
    case 'C': return KeyName::GreyRight;
    case 'D': return KeyName::GreyLeft;
    case 'H': return KeyName::GreyHome;
    case 'F': return KeyName::GreyEnd;
    case 'P': return KeyName::F1;
    case 'Q': return KeyName::F2;
    case 'R': return KeyName::F3;
    case 'S': return KeyName::F4;
    default: return std::nullopt;
  }
}

// The keypad in application mode (SS3 forms), NumLock on.
std::optional<KeyName> keypad_key(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y')
    return static_cast<KeyName>(static_cast<int>(KeyName::Kp0) + (final_byte - 'p'));
  switch (final_byte) {
    case 'M': return KeyName::KpEnter;
    case 'j': return KeyName::KpStar;
    case 'k': return KeyName::KpPlus;
    case 'm': return KeyName::KpMinus;
    case 'n': return KeyName::KpPeriod;
    case 'o': return KeyName::KpSlash;
    default: return std::nullopt;
  }
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
  buffer_.append(bytes);
  while (!buffer_.empty()) {
    size_t used = 0;
    if (parse_one(false, out, used) == Parse::incomplete) {
      if (buffer_.size() <= kMaxSequence) break;
      used = 1;  // not a sequence anyone sends: drop its first byte and go on
    }
    buffer_.erase(0, used);
  }
}

void InputDecoder::flush(std::vector<InputEvent>& out) {
  while (!buffer_.empty()) {
    size_t used = 0;
    parse_one(true, out, used);
    buffer_.erase(0, used == 0 ? 1 : used);
  }
}

InputDecoder::Parse InputDecoder::parse_one(bool at_timeout, std::vector<InputEvent>& out,
                                            size_t& used) {
  if (static_cast<uint8_t>(buffer_[0]) != kEsc) return parse_char(0, 0, at_timeout, out, used);
  if (buffer_.size() == 1) {
    if (!at_timeout) return Parse::incomplete;
    emit_key(KeyName::Esc, 0, out);
    used = 1;
    return Parse::done;
  }
  const char second = buffer_[1];
  if (second == '[' || second == 'O') {
    const Parse parsed = second == '[' ? parse_csi(2, out, used) : parse_ss3(2, 0, out, used);
    if (parsed == Parse::done || !at_timeout) return parsed;
    // Esc and the bracket came alone: the user typed Alt with that key.
    emit_char_with_mods(static_cast<uint8_t>(second), pc::kModAlt, backspace_byte_, out);
    used = 2;
    return Parse::done;
  }
  if (static_cast<uint8_t>(second) == kEsc) {
    // Esc Esc: the first is the Esc key; the second starts whatever follows.
    emit_key(KeyName::Esc, 0, out);
    used = 1;
    return Parse::done;
  }
  return parse_char(1, pc::kModAlt, at_timeout, out, used);
}

InputDecoder::Parse InputDecoder::parse_char(size_t start, uint8_t extra_mods, bool at_timeout,
                                             std::vector<InputEvent>& out, size_t& used) {
  const uint8_t c = static_cast<uint8_t>(buffer_[start]);
  if (c < 0x80) {
    emit_char_with_mods(c, extra_mods, backspace_byte_, out);
    used = start + 1;
    return Parse::done;
  }
  const size_t need = utf8_length(c);
  if (need == 0) {
    used = start + 1;  // not the start of a character: dropped
    return Parse::done;
  }
  if (buffer_.size() - start < need) {
    bool continuing = true;
    for (size_t i = start + 1; i < buffer_.size(); ++i)
      continuing = continuing && (static_cast<uint8_t>(buffer_[i]) & 0xC0) == 0x80;
    if (continuing && !at_timeout) return Parse::incomplete;
    used = start + 1;
    return Parse::done;
  }
  size_t pos = start;
  const auto code_point = pc::decode_utf8(buffer_, pos);
  used = pos > start ? pos : start + 1;
  // Alt with a character outside ASCII has no key word: the character alone.
  if (code_point) emit_char_with_mods(*code_point, 0, backspace_byte_, out);
  return Parse::done;
}

InputDecoder::Parse InputDecoder::parse_csi(size_t start, std::vector<InputEvent>& out,
                                            size_t& used) {
  size_t i = start;
  if (i < buffer_.size() && buffer_[i] == '[') {
    // The Linux console's F1-F5: Esc [ [ A .. E.
    if (i + 1 >= buffer_.size()) return Parse::incomplete;
    const char f = buffer_[i + 1];
    if (f >= 'A' && f <= 'E')
      emit_key(static_cast<KeyName>(static_cast<int>(KeyName::F1) + (f - 'A')), 0, out);
    used = i + 2;
    return Parse::done;
  }
  char marker = 0;
  if (i < buffer_.size() && (buffer_[i] == '<' || buffer_[i] == '?' || buffer_[i] == '>' ||
                             buffer_[i] == '=')) {
    marker = buffer_[i];
    ++i;
  }
  // Parameters separated by ';', each with sub-parameters after ':'
  // (the kitty protocol's shifted key and event type).
  constexpr size_t kParams = 4, kSubs = 3;
  std::array<std::array<int, kSubs>, kParams> params{};
  size_t param = 0, sub = 0;
  bool any = false;
  for (;; ++i) {
    if (i >= buffer_.size()) return Parse::incomplete;
    const uint8_t b = static_cast<uint8_t>(buffer_[i]);
    if (b >= '0' && b <= '9') {
      if (param < kParams && sub < kSubs && params[param][sub] < 10000000)
        params[param][sub] = params[param][sub] * 10 + (b - '0');
      any = true;
    } else if (b == ';') {
      ++param;
      sub = 0;
      any = true;
    } else if (b == ':') {
      ++sub;
      any = true;
    } else if (b >= 0x20 && b <= 0x3F) {
      // other parameter or intermediate bytes: part of a sequence we ignore
    } else if (b >= 0x40 && b <= 0x7E) {
      break;
    } else {
      // A control byte inside a sequence: the sequence was cut short. Drop
      // what came so far; the byte itself is read as input.
      used = i;
      return Parse::done;
    }
  }
  const size_t count = any ? param + 1 : 0;
  const char final_byte = buffer_[i];
  used = i + 1;
  if (marker == '<') {
    if ((final_byte == 'M' || final_byte == 'm') && count == 3)
      emit_mouse(params[0][0], params[1][0], params[2][0], final_byte == 'm', out);
    return Parse::done;
  }
  if (marker == '?' && final_byte == 'u') {  // answer to the keyboard protocol query
    out.push_back({InputEvent::Kind::keyboard_protocol, 0, 0});
    return Parse::done;
  }
  if (marker == '?' && final_byte == 'c') {  // primary device attributes
    const std::string_view parameters(buffer_.data() + start + 1, i - start - 1);
    out.push_back({InputEvent::Kind::device_attributes,
                   uint16_t(device_attributes_have_sixel(parameters) ? 1 : 0), 0});
    return Parse::done;
  }
  if (marker != 0) return Parse::done;  // other replies and private reports: not keys
  const int modifier_param = count >= 2 ? params[1][0] : 1;
  const int event_type = count >= 2 && params[1][1] != 0 ? params[1][1] : 1;
  if (final_byte == 'u' && count >= 1) {
    emit_kitty_key(params[0][0], params[0][1], modifier_param, event_type, out);
    return Parse::done;
  }
  if (event_type == 3) return Parse::done;  // a key let go (kitty protocol)
  const uint8_t mods = xterm_mods(modifier_param);
  if (final_byte == '~') {
    if (params[0][0] == 27 && count >= 3) {  // xterm modifyOtherKeys
      emit_char_with_mods(static_cast<uint32_t>(params[2][0]), mods, backspace_byte_, out);
    } else if (const auto key = tilde_key(params[0][0])) {
      emit_key(*key, mods, out);
    }
    return Parse::done;
  }
  if (final_byte == 'Z') {
    emit_key(KeyName::Tab, static_cast<uint8_t>(mods | pc::kModShift), out);
    return Parse::done;
  }
  if (const auto key = letter_key(final_byte)) emit_key(*key, mods, out);
  return Parse::done;
}

InputDecoder::Parse InputDecoder::parse_ss3(size_t start, uint8_t extra_mods,
                                            std::vector<InputEvent>& out, size_t& used) {
  size_t i = start;
  int modifier = 0;
  for (;; ++i) {
    if (i >= buffer_.size()) return Parse::incomplete;
    const char b = buffer_[i];
    if (b >= '0' && b <= '9') {
      if (modifier < 1000) modifier = modifier * 10 + (b - '0');
    } else if (b == ';') {
      modifier = 0;
    } else {
      break;
    }
  }
  const char final_byte = buffer_[i];
  if (final_byte < 0x40 || final_byte > 0x7E) {
    // Not a key sequence: Alt-O, and the byte after it read on its own.
    emit_char_with_mods('O', pc::kModAlt, backspace_byte_, out);
    used = start;
    return Parse::done;
  }
  used = i + 1;
  const uint8_t mods = static_cast<uint8_t>(xterm_mods(modifier) | extra_mods);
  if (const auto key = letter_key(final_byte)) {
    emit_key(*key, mods, out);
  } else if (const auto pad = keypad_key(final_byte)) {
    emit_key(*pad, mods, out);
  }
  return Parse::done;
}

namespace {

// Kitty protocol key codes (Unicode private use) of the keys that have no
// character: the keypad and the modifier keys themselves.
constexpr int kKpDigit0 = 57399, kKpDigit9 = 57408;
constexpr int kModifierFirst = 57441, kModifierLast = 57452;

std::optional<KeyName> kitty_keypad_key(int code) {
  switch (code) {
    case 57409: return KeyName::KpPeriod;
    case 57410: return KeyName::KpSlash;
    case 57411: return KeyName::KpStar;
    case 57412: return KeyName::KpMinus;
    case 57413: return KeyName::KpPlus;
    case 57414: return KeyName::KpEnter;
    // NumLock off: the keypad's cursor forms.
    case 57417: return KeyName::Left;
    case 57418: return KeyName::Right;
    case 57419: return KeyName::Up;
    case 57420: return KeyName::Down;
    case 57421: return KeyName::PgUp;
    case 57422: return KeyName::PgDn;
    case 57423: return KeyName::Home;
    case 57424: return KeyName::End;
    case 57425: return KeyName::Ins;
    case 57426: return KeyName::Del;
    default: return std::nullopt;
  }
}

// The BIOS shift bit of a modifier key: left and right Shift apart.
uint8_t modifier_key_bit(int code) {
  switch (code) {
    case 57441: return pc::kShiftLeft;   // left Shift
    case 57447: return pc::kShiftRight;  // right Shift
    case 57442: case 57448: return pc::kCtrl;
    case 57443: case 57449: case 57446: case 57452: return pc::kAlt;  // Alt, Meta
    default: return 0;  // Super, Hyper, ISO shifts: no PC key
  }
}

}  // namespace

void InputDecoder::note_modifiers(uint8_t mods, std::vector<InputEvent>& out) {
  // A key's own modifier field corrects what a lost release left behind.
  uint8_t held = held_;
  if (!(mods & pc::kModShift)) held &= static_cast<uint8_t>(~(pc::kShiftLeft | pc::kShiftRight));
  if (!(mods & pc::kModCtrl)) held &= static_cast<uint8_t>(~pc::kCtrl);
  if (!(mods & pc::kModAlt)) held &= static_cast<uint8_t>(~pc::kAlt);
  if (held != held_) {
    held_ = held;
    out.push_back({InputEvent::Kind::modifiers, 0, held_});
  }
}

void InputDecoder::emit_kitty_key(int code, int shifted_code, int modifier_param, int event_type,
                                  std::vector<InputEvent>& out) {
  const uint8_t mods = xterm_mods(modifier_param);
  if (code >= kModifierFirst && code <= kModifierLast) {
    const uint8_t bit = modifier_key_bit(code);
    const uint8_t held = event_type == 3 ? static_cast<uint8_t>(held_ & ~bit)
                                         : static_cast<uint8_t>(held_ | bit);
    if (held != held_) {
      held_ = held;
      out.push_back({InputEvent::Kind::modifiers, 0, held_});
    }
    return;
  }
  note_modifiers(mods, out);
  if (event_type == 3) return;  // let go: the PC queues nothing
  if (code >= kKpDigit0 && code <= kKpDigit9) {
    emit_key(static_cast<KeyName>(static_cast<int>(KeyName::Kp0) + (code - kKpDigit0)), mods, out);
    return;
  }
  if (code == 57427) {  // keypad 5 with NumLock off
    out.push_back({InputEvent::Kind::key, 0x4C00, mods});
    return;
  }
  if (const auto pad = kitty_keypad_key(code)) {
    emit_key(*pad, mods, out);
    return;
  }
  if (code == 0x7F || code == 0x08) {  // the protocol names Backspace itself
    emit_key(KeyName::Backspace, mods, out);
    return;
  }
  // Caps Lock (reported, not applied, by the protocol) turns letters over.
  const bool caps_lock = modifier_param > 0 && ((modifier_param - 1) & 64) != 0;
  if (caps_lock && !(mods & (pc::kModCtrl | pc::kModAlt))) {
    int c = (mods & pc::kModShift) && shifted_code > 0 ? shifted_code : code;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      c ^= 0x20;
      if ((mods & pc::kModShift) && shifted_code <= 0) c ^= 0x20;  // no shifted form given
      out.push_back({InputEvent::Kind::key, pc::typed_char_word(static_cast<uint8_t>(c)), mods});
      return;
    }
  }
  // With Shift the terminal also names the shifted character; taking it
  // keeps Shift-2 an '@' whatever the keyboard layout.
  if ((mods & pc::kModShift) && shifted_code > 0 && !(mods & (pc::kModCtrl | pc::kModAlt))) {
    const uint32_t shifted = static_cast<uint32_t>(shifted_code);
    if (shifted < 0x80) {
      const uint8_t ch = static_cast<uint8_t>(shifted);
      out.push_back({InputEvent::Kind::key, pc::typed_char_word(ch),
                     static_cast<uint8_t>(mods | pc::typed_char_shift(ch))});
    } else {
      emit_char_with_mods(shifted, 0, backspace_byte_, out);
    }
    return;
  }
  emit_char_with_mods(static_cast<uint32_t>(code), mods, backspace_byte_, out);
}

void InputDecoder::emit_mouse(int code, int x, int y, bool release,
                              std::vector<InputEvent>& out) {
  if (code & 64) {
    // The PC's mouse had no wheel: it scrolls as the Up and Down keys do.
    // (66 and 67, sideways, have no key.)
    if (!release && (code & 3) == 0) emit_key(KeyName::GreyUp, 0, out);
    if (!release && (code & 3) == 1) emit_key(KeyName::GreyDown, 0, out);
    return;
  }
  static constexpr int kButtonBits[4] = {1, 4, 2, 0};  // left, middle, right, none
  const int bit = kButtonBits[code & 3];
  if (release) {
    buttons_ &= bit ? ~bit : 0;
  } else if (code & 32) {  // motion: the code names the button held, if any
    if (bit == 0) buttons_ = 0;
    else buttons_ |= bit;
  } else {
    buttons_ |= bit;
  }
  uint8_t shift = 0;
  if (code & 4) shift |= pc::kModShift;
  if (code & 8) shift |= pc::kModAlt;
  if (code & 16) shift |= pc::kModCtrl;
  InputEvent event;
  event.kind = InputEvent::Kind::mouse;
  event.shift = shift;
  event.col = x > 0 ? x - 1 : 0;
  event.row = y > 0 ? y - 1 : 0;
  event.buttons = buttons_;
  out.push_back(event);
}

}  // namespace htx::term
