#include "platform/backends/window/window_sound.h"

#include <SDL.h>

#include <string_view>

#include "platform/backends/window/square_wave.h"

namespace htx::window {
namespace {

constexpr int kSampleRate = 44100;
// About 12 ms a buffer: a tone starts within a fraction of a clock tick.
constexpr Uint16 kBufferSamples = 512;

class WindowSound final : public pc::Sound {
 public:
  WindowSound() : wave_(kSampleRate) {}
  ~WindowSound() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &WindowSound::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void play(const pc::Tone& tone) override {
    SDL_LockAudioDevice(device_);
    wave_.start(tone.hz, tone.ms);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void callback(void* self, Uint8* stream, int bytes) {
    auto* sound = static_cast<WindowSound*>(self);
    sound->wave_.fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
  }

  SquareWave wave_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// A display of the user's own machine: Wayland, or an X display reached
// through a local socket (":0", "unix:0"), not one forwarded over the
// network ("localhost:10.0").
bool local_display(const char* display, const char* wayland_display) {
  if (set(wayland_display)) return true;
  if (!set(display)) return false;
  const std::string_view d(display);
  return d.front() == ':' || d.starts_with("unix:");
}

}  // namespace

bool sound_aloud(bool mute, const char* ssh_connection, const char* display,
                 const char* wayland_display) {
  if (mute) return false;
  return !set(ssh_connection) || local_display(display, wayland_display);
}

std::unique_ptr<pc::Sound> open_window_sound() {
  auto sound = std::make_unique<WindowSound>();
  if (!sound->open()) return nullptr;
  return sound;
}

}  // namespace htx::window
