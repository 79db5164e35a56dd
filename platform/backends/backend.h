// A backend as main() holds it: the host that shows the machine and feeds it
// input, and what the host options add to any host (the --dump observer,
// the --sound-log). Ending it gives the machine back without a host.
#pragma once

#include <memory>

#include "platform/backends/screen_dump.h"
#include "platform/backends/screenshot.h"
#include "platform/backends/sound_log.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx {

class Backend {
 public:
  // `host` has already made itself the machine's host (and its sound, if it
  // has one).
  Backend(pc::Machine& machine, std::unique_ptr<pc::Host> host)
      : machine_(machine), host_(std::move(host)) {}
  ~Backend() {
    dump_.reset();
    screenshot_.reset();
    if (log_ && machine_.sound == log_.get()) machine_.sound = nullptr;
    log_.reset();
    host_.reset();
    machine_.host = nullptr;
  }
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  pc::Host& host() { return *host_; }

  void add_dump(const std::string& path) { dump_ = std::make_unique<DumpObserver>(machine_, path); }
  // The --screenshot, written at the moments the dump is.
  void add_screenshot(ScreenshotWriter& writer, const std::string& path) {
    screenshot_ = std::make_unique<DumpObserver>(
        machine_, [&writer, path](pc::Machine& m) { write_screenshot_or_fail(m, writer, path); });
  }
  // What screenshots are drawn with; lives as long as the backend.
  ScreenshotWriter& screenshots() { return screenshots_; }
  void set_screenshot_font(const std::string& font_file) { screenshots_ = ScreenshotWriter(font_file); }
  // The tones are logged, then go on to the sound the host plays them with.
  void add_sound_log(std::unique_ptr<SoundLog> log) {
    log_ = std::move(log);
    machine_.sound = log_.get();
  }

 private:
  pc::Machine& machine_;
  std::unique_ptr<pc::Host> host_;
  std::unique_ptr<SoundLog> log_;
  std::unique_ptr<DumpObserver> dump_;
  ScreenshotWriter screenshots_{""};
  std::unique_ptr<DumpObserver> screenshot_;
};

}  // namespace htx
