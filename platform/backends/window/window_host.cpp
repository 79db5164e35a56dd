#include "platform/backends/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backends/text_font.h"
#include "platform/backends/window/window_frame.h"
#include "platform/backends/window/window_keys.h"
#include "platform/backends/window/window_layout.h"
#include "platform/backends/window/window_libraries.h"
#include "platform/backends/window/window_pointer.h"
#include "platform/backends/window/window_sound.h"
#include "platform/backends/window/x11_window_watch.h"

namespace htx {
namespace {

using Clock = std::chrono::steady_clock;

// One tick of the PC's clock: the longest an idle poll waits.
constexpr auto kTick = std::chrono::microseconds(static_cast<int64_t>(1e6 / pc::kTicksPerSecond));
// The BIOS keyboard buffer holds 15 keys.
constexpr size_t kKeyBufferKeys = 15;

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

class WindowHost final : public pc::Host {
 public:
  WindowHost(pc::Machine& machine, const WindowSettings& settings, kit::GlyphTable font)
      : machine_(machine),
        settings_(settings),
        frame_(std::move(font)),
        start_(Clock::now()),
        start_ticks_(machine.ticks),
        fullscreen_(settings.fullscreen) {}

  ~WindowHost() override {
    if (machine_.host == this) machine_.host = nullptr;
    if (sound_ && machine_.sound == sound_.get()) machine_.sound = nullptr;
    sound_.reset();
    // A window destroyed from outside has nothing left to free on the
    // display; its renderer would draw into what is no longer there.
    if (!window::x11_window_gone()) {
      frame_.close();
      if (window_) SDL_DestroyWindow(window_);
    }
    // The video subsystem stays: quitting it unloads the display libraries
    // SDL opened, and the program ends right after anyway.
    window::stop_watching_x11_window();
  }

  bool open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The program's own window: the desktop's screen saver may still run.
    SDL_EnableScreenSaver();
    const int scale = first_scale();
    const int w = frame_.width_for(machine_) * scale, h = frame_.height_for(machine_) * scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    sized_w_ = w;
    sized_h_ = h;
    if (!window_ || !frame_.open(window_, error)) {
      if (error.empty()) error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    window::watch_x11_window(window_);
    SDL_StartTextInput();
    if (window::sound_aloud(settings_.mute, std::getenv("SSH_CONNECTION"), std::getenv("DISPLAY"),
                            std::getenv("WAYLAND_DISPLAY")))
      sound_ = window::open_window_sound();
    return true;
  }

  pc::Sound* sound() { return sound_.get(); }

  void idle(pc::Machine& m) override {
    if (window_gone(m)) return;
    update_clock(m);
    show(m);
    wait_for_events(m, Clock::now() + kTick);
    update_clock(m);
  }

  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool key_ends) override {
    update_clock(m);
    const uint64_t target = uint64_t(m.ticks) + ticks;
    const auto deadline = start_ + ticks_to_duration(target - start_ticks_);
    for (;;) {
      show(m);
      if (key_ends && !m.key_queue.empty()) return true;
      update_clock(m);
      if (m.ticks >= target || window_gone(m)) return false;
      wait_for_events(m, std::min(deadline, Clock::now() + kTick));
    }
  }

  void present(const pc::Machine& m) override { show(m); }

  void set_title(std::string_view title) override {
    const std::string text(title);
    SDL_SetWindowTitle(window_, text.empty() ? program_invocation_short_name : text.c_str());
  }

  void before_final_clear(pc::Machine& m) override { show(m); }

  bool toggle_fullscreen(pc::Machine& m) override {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    frame_.invalidate();
    show(m);
    return true;
  }

  void set_clipboard(std::string_view utf8) override {
    SDL_SetClipboardText(std::string(utf8).c_str());
  }

 private:
  // A window destroyed from outside ends the run as a closed one does.
  bool window_gone(pc::Machine& m) {
    if (window::x11_window_gone() && !m.input_ended) pc::end_of_input(m);
    return m.input_ended;
  }

  // 2 when the desktop has room for it, else 1, unless a multiple is asked.
  int first_scale() const {
    if (settings_.scale > 0) return settings_.scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int fits = window::largest_scale(frame_.width_for(machine_), frame_.height_for(machine_),
                                           usable.w, usable.h);
    return std::min(fits, 2);
  }

  static Clock::duration ticks_to_duration(uint64_t ticks) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(ticks) / pc::kTicksPerSecond));
  }

  void update_clock(pc::Machine& m) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const auto ticks = start_ticks_ + uint64_t(seconds * pc::kTicksPerSecond);
    m.ticks = uint32_t(std::max<uint64_t>(ticks, m.ticks));
  }

  // Draws the screen when it differs from what the window shows; with a
  // fixed multiple the window follows the screen's size.
  void show(const pc::Machine& m) {
    if (window::x11_window_gone()) return;
    if (settings_.scale > 0 && !fullscreen_) {
      const int w = frame_.width_for(m) * settings_.scale, h = frame_.height_for(m) * settings_.scale;
      if (w != sized_w_ || h != sized_h_) {
        SDL_SetWindowSize(window_, w, h);
        sized_w_ = w;
        sized_h_ = h;
      }
    }
    frame_.show(m, settings_.scale, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        Clock::now() - start_).count());
    update_pointer(m);
  }

  void update_pointer(const pc::Machine& m) {
    const bool shown = m.mouse.installed && m.mouse.visible;
    if (shown != pointer_shown_) {
      SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
      pointer_shown_ = shown;
    }
    const bool hand = m.graphics.active() && m.graphics.pointer == kit::PointerShape::hand;
    if (hand != pointer_hand_ || !cursor_) {
      if (cursor_) SDL_FreeCursor(cursor_);
      cursor_ = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
      if (cursor_) SDL_SetCursor(cursor_);
      pointer_hand_ = hand;
    }
  }

  // Takes events until one changes the machine (a key, a button, Shift or
  // another modifier) or the deadline passes; a button or modifier change
  // ends the delivery so that the program sees a press before the release
  // that followed it (a Shift pressed and released on its own is a key of
  // its own to the program).
  void wait_for_events(pc::Machine& m, Clock::time_point deadline) {
    SDL_Event e;
    for (;;) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (wait.count() <= 0) {
        if (!SDL_PollEvent(&e)) return;
      } else if (!SDL_WaitEventTimeout(&e, int(wait.count()))) {
        if (Clock::now() >= deadline) return;
        continue;
      }
      if (handle(m, e)) break;
    }
    // What else is already waiting, up to the next button or modifier change.
    while (!m.input_ended && SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
           !button_event(e) && !changes_shift_state(m, e)) {
      SDL_PollEvent(&e);
      handle(m, e);
    }
  }

  static bool button_event(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  }

  static bool key_event(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; }

  // The modifier and lock keys as a key event leaves them. (SDL's own
  // state is already where the last queued event leaves it: a Shift
  // pressed and released between two looks would never be seen held.)
  static uint8_t shift_bits_of(const pc::Machine& m, const SDL_Event& e) {
    return uint8_t((m.shift_state & 0x80) | window::shift_bits(uint16_t(e.key.keysym.mod)));
  }

  static bool changes_shift_state(const pc::Machine& m, const SDL_Event& e) {
    return key_event(e) && shift_bits_of(m, e) != m.shift_state;
  }

  // True when the event gave the machine something to act on.
  bool handle(pc::Machine& m, const SDL_Event& e) {
    if (changes_shift_state(m, e)) {
      m.shift_state = shift_bits_of(m, e);
      if (e.type == SDL_KEYDOWN) key_down(m, e.key);
      return true;
    }
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window ends the run the way the end of input does:
        // through the program's own shutdown, with its usual status.
        if (!m.input_ended) pc::end_of_input(m);
        return true;
      case SDL_KEYDOWN:
        return key_down(m, e.key);
      case SDL_TEXTINPUT:
        for (uint16_t word : window::text_words(e.text.text)) queue_key(m, word);
        return true;
      case SDL_KEYUP:
        return false;
      case SDL_MOUSEMOTION:
        buttons_ = buttons_of(e.motion.state);
        return pointer(m, e.motion.x, e.motion.y, buttons_);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The buttons as this event leaves them (the driver's state may
        // already be further on, when a release waits behind the press).
        const int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                        : e.button.button == SDL_BUTTON_RIGHT ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
        buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
        return pointer(m, e.button.x, e.button.y, buttons_);
      }
      case SDL_MOUSEWHEEL:
        return wheel(m, e.wheel);
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (!m.input_ended) pc::end_of_input(m);
          return true;
        }
        // Keys may have changed while another window had them.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) update_shift_state(m);
        frame_.invalidate();
        show(m);
        return false;
      default:
        return false;
    }
  }

  bool key_down(pc::Machine& m, const SDL_KeyboardEvent& key) {
    const window::KeyPress press = window::key_press(key.keysym.scancode, key.keysym.mod);
    if (press.route != window::KeyPress::Route::word) return false;
    // The text the same press makes (a keypad digit, Alt with a letter on
    // some desktops) is the key already queued: it must not type again.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
        next.type == SDL_TEXTINPUT)
      SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    queue_key(m, press.word);
    return true;
  }

  void queue_key(pc::Machine& m, uint16_t word) {
    if (m.key_queue.size() >= kKeyBufferKeys) return;
    m.key_queue.push_back(word);
  }

  // The real modifier and lock keys, as the BIOS keeps them; the Insert
  // toggle is the machine's own.
  void update_shift_state(pc::Machine& m) {
    m.shift_state = uint8_t((m.shift_state & 0x80) | window::shift_bits(uint16_t(SDL_GetModState())));
  }

  static int buttons_of(Uint32 state) {
    int buttons = 0;
    if (state & SDL_BUTTON_LMASK) buttons |= 1;
    if (state & SDL_BUTTON_RMASK) buttons |= 2;
    if (state & SDL_BUTTON_MMASK) buttons |= 4;
    return buttons;
  }

  bool pointer(pc::Machine& m, int window_x, int window_y, int buttons) {
    int x = 0, y = 0;
    const bool inside = frame_.screen_pixel(window_x, window_y, x, y);
    const bool changed = window::pointer_to_machine(m, inside, x, y, buttons, frame_.font_height());
    return changed;
  }

  // The wheel scrolls as the Up and Down keys do, a key a notch.
  bool wheel(pc::Machine& m, const SDL_MouseWheelEvent& w) {
    int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (notches == 0) return false;
    const uint16_t word = pc::key_of(notches > 0 ? pc::KeyName::Up : pc::KeyName::Down);
    for (int i = 0; i < std::min(std::abs(notches), 5); ++i) queue_key(m, word);
    return true;
  }

  pc::Machine& machine_;
  WindowSettings settings_;
  window::WindowFrame frame_;
  SDL_Window* window_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  std::unique_ptr<pc::Sound> sound_;
  Clock::time_point start_;
  uint64_t start_ticks_;
  bool fullscreen_;
  int buttons_ = 0;
  bool pointer_shown_ = true;
  bool pointer_hand_ = false;
  int sized_w_ = 0;
  int sized_h_ = 0;
};

}  // namespace

std::unique_ptr<pc::Host> make_window_host(pc::Machine& machine, const WindowSettings& settings,
                                           std::string& error) {
  if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
    error = "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (!load_window_libraries(error)) return nullptr;
  kit::GlyphTable font;
  int missing = 0;
  if (!load_text_font(settings.font_file, font, missing, error)) return nullptr;
  if (missing > 0)
    std::fprintf(stderr, "%s: the font %s lacks %d of the 256 characters; they are drawn blank\n",
                 program_invocation_short_name,
                 settings.font_file.empty() ? "default8x16" : settings.font_file.c_str(), missing);
  auto host = std::make_unique<WindowHost>(machine, settings, std::move(font));
  if (!host->open(error)) return nullptr;
  machine.host = host.get();
  if (host->sound()) machine.sound = host->sound();
  return host;
}

}  // namespace htx
