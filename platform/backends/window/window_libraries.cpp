#include "platform/backends/window/window_libraries.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/libs/loaded_library.h"

namespace htx {
namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kXlibLibrary = "libX11.so.6";

// The functions used, with the library that has them.
#define HTX_WINDOW_FUNCTIONS(SDL, X)                                                             \
  SDL(SDL_CloseAudioDevice) SDL(SDL_CreateRenderer) SDL(SDL_CreateSystemCursor)                  \
  SDL(SDL_CreateTexture) SDL(SDL_CreateWindow) SDL(SDL_DestroyRenderer) SDL(SDL_DestroyTexture) \
  SDL(SDL_DestroyWindow) SDL(SDL_EnableScreenSaver) SDL(SDL_FreeCursor)                          \
  SDL(SDL_GetDisplayUsableBounds) SDL(SDL_GetError) SDL(SDL_GetModState)                         \
  SDL(SDL_GetRendererOutputSize) SDL(SDL_GetWindowWMInfo) SDL(SDL_InitSubSystem)                 \
  SDL(SDL_LockAudioDevice) SDL(SDL_OpenAudioDevice) SDL(SDL_PauseAudioDevice)                    \
  SDL(SDL_PeepEvents) SDL(SDL_PollEvent) SDL(SDL_QuitSubSystem) SDL(SDL_RenderClear)            \
  SDL(SDL_RenderCopy) SDL(SDL_RenderPresent) SDL(SDL_SetClipboardText) SDL(SDL_SetCursor)       \
  SDL(SDL_SetHint) SDL(SDL_SetRenderDrawColor) SDL(SDL_SetWindowFullscreen)                     \
  SDL(SDL_SetWindowSize) SDL(SDL_SetWindowTitle) SDL(SDL_ShowCursor) SDL(SDL_StartTextInput)    \
  SDL(SDL_UnlockAudioDevice) SDL(SDL_UpdateTexture) SDL(SDL_WaitEventTimeout)                   \
  X(XSetErrorHandler)

// Where each function was found, typed by the library's own declaration.
struct Functions {
#define HTX_POINTER(name) decltype(&::name) name = nullptr;
  HTX_WINDOW_FUNCTIONS(HTX_POINTER, HTX_POINTER)
#undef HTX_POINTER
};
Functions g_functions;
bool g_loaded = false;

#define HTX_WANTED(name) HTX_LOADED_FUNCTION(found, name)

bool load(std::string& error) {
  std::string reason;
  void* const sdl = open_loaded_library(kSdlLibrary, reason);
  void* const xlib = sdl ? open_loaded_library(kXlibLibrary, reason) : nullptr;
  Functions found;
#define HTX_NONE(name)
  const bool complete =
      xlib != nullptr &&
      find_loaded_functions(sdl, kSdlLibrary, {HTX_WINDOW_FUNCTIONS(HTX_WANTED, HTX_NONE)}, reason) &&
      find_loaded_functions(xlib, kXlibLibrary, {HTX_WINDOW_FUNCTIONS(HTX_NONE, HTX_WANTED)}, reason);
#undef HTX_NONE
  if (!complete) {
    error = "cannot open a window: " + reason;
    return false;
  }
  g_functions = found;
  g_loaded = true;
  return true;
}
#undef HTX_WANTED

// The window is made through load_window_libraries first; a call that comes
// before it (where Xlib is also linked in the ordinary way, as in the
// tests, its own calls can reach these definitions) loads them now.
const Functions& loaded() {
  std::string error;
  if (!g_loaded && !load(error)) unloaded_library_called(error);
  return g_functions;
}

}  // namespace

bool load_window_libraries(std::string& error) { return g_loaded || load(error); }

}  // namespace htx

// The definitions the window's calls reach, in the libraries' own words.
extern "C" {

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { htx::loaded().SDL_CloseAudioDevice(dev); }
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  return htx::loaded().SDL_CreateRenderer(window, index, flags);
}
SDL_Cursor* SDL_CreateSystemCursor(SDL_SystemCursor id) { return htx::loaded().SDL_CreateSystemCursor(id); }
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  return htx::loaded().SDL_CreateTexture(renderer, format, access, w, h);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  return htx::loaded().SDL_CreateWindow(title, x, y, w, h, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) { htx::loaded().SDL_DestroyRenderer(renderer); }
void SDL_DestroyTexture(SDL_Texture* texture) { htx::loaded().SDL_DestroyTexture(texture); }
void SDL_DestroyWindow(SDL_Window* window) { htx::loaded().SDL_DestroyWindow(window); }
void SDL_EnableScreenSaver(void) { htx::loaded().SDL_EnableScreenSaver(); }
void SDL_FreeCursor(SDL_Cursor* cursor) { htx::loaded().SDL_FreeCursor(cursor); }
int SDL_GetDisplayUsableBounds(int display_index, SDL_Rect* rect) {
  return htx::loaded().SDL_GetDisplayUsableBounds(display_index, rect);
}
const char* SDL_GetError(void) { return htx::loaded().SDL_GetError(); }
SDL_Keymod SDL_GetModState(void) { return htx::loaded().SDL_GetModState(); }
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  return htx::loaded().SDL_GetRendererOutputSize(renderer, w, h);
}
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  return htx::loaded().SDL_GetWindowWMInfo(window, info);
}
int SDL_InitSubSystem(Uint32 flags) { return htx::loaded().SDL_InitSubSystem(flags); }
void SDL_LockAudioDevice(SDL_AudioDeviceID dev) { htx::loaded().SDL_LockAudioDevice(dev); }
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
  return htx::loaded().SDL_OpenAudioDevice(device, iscapture, desired, obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  htx::loaded().SDL_PauseAudioDevice(dev, pause_on);
}
int SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action, Uint32 min_type,
                   Uint32 max_type) {
  return htx::loaded().SDL_PeepEvents(events, numevents, action, min_type, max_type);
}
int SDL_PollEvent(SDL_Event* event) { return htx::loaded().SDL_PollEvent(event); }
void SDL_QuitSubSystem(Uint32 flags) { htx::loaded().SDL_QuitSubSystem(flags); }
int SDL_RenderClear(SDL_Renderer* renderer) { return htx::loaded().SDL_RenderClear(renderer); }
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
  return htx::loaded().SDL_RenderCopy(renderer, texture, srcrect, dstrect);
}
void SDL_RenderPresent(SDL_Renderer* renderer) { htx::loaded().SDL_RenderPresent(renderer); }
int SDL_SetClipboardText(const char* text) { return htx::loaded().SDL_SetClipboardText(text); }
void SDL_SetCursor(SDL_Cursor* cursor) { htx::loaded().SDL_SetCursor(cursor); }
SDL_bool SDL_SetHint(const char* name, const char* value) { return htx::loaded().SDL_SetHint(name, value); }
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return htx::loaded().SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  return htx::loaded().SDL_SetWindowFullscreen(window, flags);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) { htx::loaded().SDL_SetWindowSize(window, w, h); }
void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  htx::loaded().SDL_SetWindowTitle(window, title);
}
int SDL_ShowCursor(int toggle) { return htx::loaded().SDL_ShowCursor(toggle); }
void SDL_StartTextInput(void) { htx::loaded().SDL_StartTextInput(); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) { htx::loaded().SDL_UnlockAudioDevice(dev); }
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  return htx::loaded().SDL_UpdateTexture(texture, rect, pixels, pitch);
}
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  return htx::loaded().SDL_WaitEventTimeout(event, timeout);
}
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return htx::loaded().XSetErrorHandler(handler); }

}  // extern "C"
