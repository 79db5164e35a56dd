#include "platform/backends/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/backends/terminal/clipboard.h"
#include "platform/backends/terminal/colour.h"
#include "platform/backends/terminal/input_decoder.h"
#include "platform/backends/terminal/locale_charset.h"
#include "platform/backends/terminal/picture_screen.h"
#include "platform/backends/terminal/screen_renderer.h"
#include "platform/backends/terminal/size_notice.h"
#include "platform/backends/terminal/terminal_session.h"
#include "platform/backends/terminal/terminal_size.h"
#include "platform/pc/key_words.h"
#include "platform/pc/screen_view.h"

namespace htx {

namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take to arrive before a lone
// Esc is taken as the Esc key. ESCDELAY (milliseconds, as for curses
// programs) lengthens it for slow links.
std::chrono::milliseconds esc_timeout() {
  if (const char* text = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && ms >= 1 && ms <= 2000) return std::chrono::milliseconds(ms);
  }
  return std::chrono::milliseconds(50);
}

// One tick of the PC's clock: the longest an idle poll waits.
constexpr auto kTick = std::chrono::microseconds(static_cast<int64_t>(1e6 / pc::kTicksPerSecond));

// The characters the terminal is sent: UTF-8 when asked or when the locale's
// character set is UTF-8, else ASCII look-alikes.
Charset charset_to_use(Charset asked) {
  if (asked != Charset::automatic) return asked;
  const std::string_view locale =
      term::character_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  return term::locale_is_utf8(locale) ? Charset::utf8 : Charset::ascii;
}

// About what a busy full screen takes in 256 colours.
constexpr size_t kFrameBytes = 16384;

// How long a terminal that was asked to grow may take to do it.
constexpr auto kGrowWait = std::chrono::milliseconds(500);

constexpr uint16_t kCtrlZ = pc::key_of(pc::KeyName::Z, pc::kModCtrl);
constexpr uint16_t kCtrlL = pc::key_of(pc::KeyName::L, pc::kModCtrl);

// How long a terminal may take to answer the one question asked of it
// (whether it shows sixels) before the answer is taken as no.
constexpr auto kAnswerWait = std::chrono::milliseconds(300);

const char* env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The terminal's sound is its bell, rung for the speaker's beep; it has no
// way to play a tune, so music is left to the clock alone.
class TerminalHost final : public pc::Host, public pc::Sound {
 public:
  TerminalHost(pc::Machine& machine, const term::TerminalCapabilities& caps, Charset charset,
               term::PictureSetting pictures)
      : machine_(machine),
        renderer_(term::choose_colour_depth(env_or_empty("COLORTERM"), env_or_empty("TERM"),
                                            caps.colours),
                  charset == Charset::ascii ? term::ascii_glyphs() : term::cp437_glyphs()),
        decoder_(caps.backspace_byte),
        backspace_byte_(caps.backspace_byte),
        start_(Clock::now()),
        start_ticks_(machine.ticks),
        esc_timeout_(esc_timeout()),
        pictures_(pictures, [](const char* name) { return std::getenv(name); },
                  [this] { return ask_sixel(); }, renderer_.depth(), charset == Charset::ascii) {
    renderer_.set_scrolling(caps.scroll_region);
    // A whole screen's bytes, so that the first frame is not built by
    // growing the buffer again and again.
    out_.reserve(kFrameBytes);
  }

  ~TerminalHost() override {
    session_.leave();
    if (machine_.host == this) machine_.host = nullptr;
    if (machine_.sound == this) machine_.sound = nullptr;
  }

  bool open(const term::TerminalCapabilities& caps, std::string& error) {
    if (!session_.open(STDIN_FILENO, STDOUT_FILENO, caps, machine_.mouse.installed, error))
      return false;
    grow_if_small();
    check_size();
    return true;
  }

  void idle(pc::Machine& m) override {
    update_clock(m);
    present(m);
    update_shift_state(m);
    wait_for_input(m, Clock::now() + kTick);
    update_clock(m);
    update_shift_state(m);
  }

  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool key_ends) override {
    update_clock(m);
    present(m);
    const uint64_t target = static_cast<uint64_t>(m.ticks) + ticks;
    const auto deadline = start_ + ticks_to_duration(target - start_ticks_);
    for (;;) {
      update_shift_state(m);
      if (key_ends && !m.key_queue.empty()) return true;
      update_clock(m);
      if (m.ticks >= target || m.input_ended) return false;
      wait_for_input(m, deadline);
    }
  }

  void present(const pc::Machine& m) override {
    if (!session_.active()) return;
    session_.set_mouse(m.mouse.installed);
    if (term::TerminalSession::take_resized()) check_size();
    if (term::TerminalSession::take_continued()) invalidate_screen();
    if (too_small_) return;
    const pc::ScreenView view = pc::visible_screen(m);
    if (pictures_.takes(view)) return present_picture(view);
    if (pictures_.shown()) {
      // Back to text: what the picture left on the terminal goes with a
      // full redraw.
      out_.clear();
      pictures_.leave(out_);
      send(out_);
      renderer_.invalidate();
    }
    term::Frame frame;
    frame.cells = view.graphics ? graphics_text_cells(view) : view.cells.data();
    frame.blink = view.blink;
    frame.monochrome = view.monochrome;
    frame.cursor_visible = view.cursor_visible;
    frame.cursor_row = view.cursor_row;
    frame.cursor_col = view.cursor_col;
    // A shape covering at least half the character cell is shown as a block.
    const int start = view.cursor_start & 0x1F;
    const int end = view.cursor_end & 0x1F;
    frame.cursor_block = end >= start && (end - start + 1) * 2 >= view.cell_lines;
    // The pointer is the terminal's own: nothing of it is drawn here.
    out_.clear();
    renderer_.render(frame, out_);
    send(out_);
  }

  void play(const pc::Tone& tone) override {
    if (tone.source == pc::ToneSource::speaker && tone.hz != 0 && session_.active()) send("\a");
  }

  // Console text comes only before the screen is taken over, and the run
  // ends right after it, so the terminal is given back for good first.
  void console_write(std::string_view text) override {
    session_.leave();
    send(std::string(text));
  }

  void set_title(std::string_view title) override { session_.set_title(std::string(title)); }

  void set_clipboard(std::string_view text) override {
    if (session_.active()) send(term::clipboard_sequence(text));
  }

  void suspend(pc::Machine&) override { session_.hand_over(); }
  bool lends_terminal() const override { return true; }

  void resume(pc::Machine& m) override {
    session_.take_back();
    start_again(m);
  }

  // As `less` does: the terminal given back and the program stopped; on
  // `fg` the terminal is taken again and the screen drawn whole.
  void stop_for_shell(pc::Machine& m) override {
    session_.leave();
    ::raise(SIGTSTP);
    session_.enter();
    start_again(m);
  }

  void redraw(pc::Machine& m) override {
    invalidate_screen();
    check_size();
    present(m);
  }

  void before_final_clear(pc::Machine& m) override { present(m); }

  void finish(pc::Machine&, int) override {
    session_.leave();
    // Ended on a signal's request: the program has kept what it had to and
    // given the terminal back; now the signal ends it, so that whoever sent
    // it sees how it ended.
    if (const int sig = term::TerminalSession::end_signal()) {
      std::fflush(nullptr);
      ::signal(sig, SIG_DFL);
      ::raise(sig);
    }
  }

 private:
  // The terminal was someone else's meanwhile: what it shows and what part
  // of a key sequence was read are unknown.
  void start_again(pc::Machine& m) {
    decoder_ = term::InputDecoder(backspace_byte_);
    events_.clear();
    invalidate_screen();
    check_size();
    present(m);
  }

  static Clock::duration ticks_to_duration(uint64_t ticks) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(ticks) / pc::kTicksPerSecond));
  }

  void update_clock(pc::Machine& m) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const auto ticks = start_ticks_ + static_cast<uint64_t>(seconds * pc::kTicksPerSecond);
    m.ticks = static_cast<uint32_t>(std::max<uint64_t>(ticks, m.ticks));
  }

  // The shift bits: the modifier keys down where the terminal reports them
  // (kitty protocol); otherwise they follow the key that is pending: the
  // modifiers it was typed with while it waits in the queue, none once it
  // has been read. A mouse button held with a modifier holds it too.
  void update_shift_state(pc::Machine& m) {
    while (pending_mods_.size() > m.key_queue.size()) pending_mods_.pop_front();
    uint8_t bits = held_mods_;  // the modifier keys down, where the terminal reports them
    if (!pending_mods_.empty()) bits |= pending_mods_.front();
    if (m.mouse.buttons != 0) bits |= mouse_mods_;
    m.shift_state = static_cast<uint8_t>((m.shift_state & 0xF0) | bits);
  }

  // Waits until input has been turned into keys or mouse events, or until
  // the deadline; never longer than a tick at a time without looking at the
  // clock and the window size again.
  void wait_for_input(pc::Machine& m, Clock::time_point deadline) {
    // Events left from the last read (the release after a press) come
    // first, one poll later than what came before them.
    if (!events_.empty()) {
      deliver(m);
      return;
    }
    for (;;) {
      if (term::TerminalSession::end_requested()) {
        input_gone(m);
        return;
      }
      const auto now = Clock::now();
      auto until = std::min(deadline, now + kTick);
      if (decoder_.pending()) until = std::min(until, last_byte_ + esc_timeout_);
      // Rounded up: a wait rounded down to 0 ms would spin until the deadline.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(std::max<int64_t>(wait.count(), 0)));
      if (ready > 0 && (fd.revents & POLLIN)) {
        char bytes[512];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n > 0) {
          last_byte_ = Clock::now();
          decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), events_);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          input_gone(m);
          return;
        }
      } else if (ready > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        input_gone(m);
        return;
      }
      if (decoder_.pending() && Clock::now() >= last_byte_ + esc_timeout_) decoder_.flush(events_);
      if (!events_.empty()) {
        deliver(m);
        return;
      }
      if (term::TerminalSession::take_resized()) {
        check_size();
        present(m);
      }
      if (Clock::now() >= deadline) return;
    }
  }

  // The terminal hung up: no key can ever come again.
  void input_gone(pc::Machine& m) { pc::end_of_input(m); }

  // Hands the decoded events to the machine, in order. A change of the
  // buttons ends a delivery: the program must see a press before the
  // release that came in the same read, or the click is lost.
  void deliver(pc::Machine& m) {
    size_t used = 0;
    while (used < events_.size()) {
      const term::InputEvent& e = events_[used++];
      if (e.kind == term::InputEvent::Kind::key) {
        deliver_key(m, e);
      } else if (e.kind == term::InputEvent::Kind::modifiers) {
        held_mods_ = e.shift;
      } else if (e.kind == term::InputEvent::Kind::keyboard_protocol) {
        session_.use_keyboard_protocol();
      } else if (e.kind == term::InputEvent::Kind::device_attributes) {
        // An answer that came after its question was given up: nothing.
      } else if (!too_small_) {
        const int before = m.mouse.buttons;
        pointer_event(m, e);
        mouse_mods_ = e.shift;
        if (m.mouse.buttons != before) break;
      }
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(used));
  }

  // On a picture the driver counts the picture's pixels: a click means the
  // pixel under the middle of the cell, and the cells beside the picture
  // are beside the screen.
  void pointer_event(pc::Machine& m, const term::InputEvent& e) {
    if (!pictures_.shown() || !m.graphics.active())
      return pc::pointer_event(m, pc::PointerCell{e.col, e.row}, e.buttons);
    if (const auto pixel = pictures_.pixel_at(e.col, e.row))
      pc::pointer_event_at(m, pixel->x, pixel->y, e.buttons);
    else
      pc::pointer_event_outside(m, e.buttons);
  }

  void invalidate_screen() {
    renderer_.invalidate();
    pictures_.invalidate();
  }

  void present_picture(const pc::ScreenView& view) {
    const std::optional<term::TermSize> size = term::read_size(STDOUT_FILENO);
    const int cols = size ? size->cols : pc::kTextCols;
    const int rows = size ? size->rows : pc::kTextRows;
    term::CellPixels cell;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
      cell = {ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
    out_.clear();
    pictures_.show(view, cols, rows, cell, out_);
    if (!out_.empty()) {
      send(out_);
      // The cells under the picture are no longer what the renderer drew.
      renderer_.invalidate();
    }
  }

  // The one question asked of a terminal the environment says nothing
  // about, at its first picture: its primary device attributes, which list
  // sixel graphics when it has them. Whatever is typed meanwhile is kept.
  bool ask_sixel() {
    if (!session_.active()) return false;
    send(std::string(term::kDeviceAttributesQuery));
    const auto deadline = Clock::now() + kAnswerWait;
    for (;;) {
      for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (it->kind != term::InputEvent::Kind::device_attributes) continue;
        const bool sixel = it->word != 0;
        events_.erase(it);
        return sixel;
      }
      const auto now = Clock::now();
      if (now >= deadline) return false;
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(wait.count()));
      if (ready <= 0) continue;
      if (!(fd.revents & POLLIN)) return false;  // the terminal hung up
      char bytes[256];
      const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
      if (n <= 0) return false;
      last_byte_ = Clock::now();
      decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), events_);
    }
  }

  // While the size notice hides the screen no key may act on it unseen;
  // only the terminal's own keys work (stop, redraw).
  void deliver_key(pc::Machine& m, const term::InputEvent& e) {
    if (too_small_) {
      if (e.word == kCtrlZ) stop_for_shell(m);
      if (e.word == kCtrlL) redraw(m);
      return;
    }
    m.key_queue.push_back(e.word);
    pending_mods_.resize(std::min(pending_mods_.size(), m.key_queue.size() - 1));
    pending_mods_.push_back(e.shift);
  }

  // A terminal smaller than the PC's screen at the start (most often the
  // 80 x 24 that emulators open with) is asked to grow first; the notice
  // comes only when it did not.
  void grow_if_small() {
    const std::optional<term::TermSize> size = term::read_size(STDOUT_FILENO);
    if (!size || term::fits_the_pc(*size)) return;
    // Before our screen is entered: the request does not need it, and the
    // first frame still goes out whole with the set-up in front.
    write_out(term::grow_request(*size));
    term::wait_for_new_size(STDOUT_FILENO, *size, kGrowWait);
  }

  void check_size() {
    if (!session_.active()) return;  // the terminal is lent out or given back
    const std::optional<term::TermSize> size = term::read_size(STDOUT_FILENO);
    if (!size) {
      too_small_ = false;  // size unknown: assume the PC's
      return;
    }
    const bool small = !term::fits_the_pc(*size);
    if (small) send(term::size_notice(size->cols, size->rows));
    if (small || too_small_ || !(*size == last_size_)) invalidate_screen();
    too_small_ = small;
    last_size_ = *size;
  }

  // What the terminal is sent while it is ours: the bytes that enter our
  // screen go in front of the first of them, in the same write.
  void send(const std::string& bytes) {
    const std::string entry = session_.take_screen_entry();
    if (entry.empty()) {
      write_out(bytes);
    } else {
      write_out(entry + bytes);
    }
  }

  void write_out(const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(STDOUT_FILENO, data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
          pollfd fd{STDOUT_FILENO, POLLOUT, 0};
          ::poll(&fd, 1, 100);
          continue;
        }
        return;
      }
      data += n;
      left -= static_cast<size_t>(n);
    }
  }

  pc::Machine& machine_;
  term::TerminalSession session_;
  term::ScreenRenderer renderer_;
  term::InputDecoder decoder_;
  uint8_t backspace_byte_;
  std::vector<term::InputEvent> events_;
  std::deque<uint8_t> pending_mods_;
  uint8_t mouse_mods_ = 0;
  uint8_t held_mods_ = 0;
  std::string out_;
  std::array<uint8_t, pc::kVideoBytes> graphics_cells_{};

  // A graphics screen is not drawn as pixels here yet: the terminal shows
  // the text written over it, in the top-left 80 x 25 cells of its grid.
  const uint8_t* graphics_text_cells(const pc::ScreenView& view) {
    for (int i = 0; i < pc::kVideoBytes; i += 2) {
      graphics_cells_[size_t(i)] = ' ';
      graphics_cells_[size_t(i) + 1] = 0x07;
    }
    for (int row = 0; row < std::min(view.rows, pc::kTextRows); ++row)
      for (int col = 0; col < std::min(view.cols, pc::kTextCols); ++col) {
        const size_t from = size_t(row * view.cols + col) * 2;
        const size_t to = size_t(row * pc::kTextCols + col) * 2;
        if (from + 1 >= view.cells.size() || view.cells[from] == 0) continue;
        graphics_cells_[to] = view.cells[from];
        graphics_cells_[to + 1] = uint8_t(view.cells[from + 1] & 0x0F);
      }
    return graphics_cells_.data();
  }
  Clock::time_point start_;
  uint64_t start_ticks_;
  std::chrono::milliseconds esc_timeout_;
  Clock::time_point last_byte_{};
  bool too_small_ = false;
  term::TermSize last_size_;
  term::PictureScreen pictures_;
};

}  // namespace

std::unique_ptr<pc::Host> make_terminal_host(pc::Machine& machine, const TerminalSettings& settings,
                                             std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output are not a terminal (use --headless to run without one)";
    return nullptr;
  }
  const Charset charset = charset_to_use(settings.charset);
  const term::TerminalCapabilities caps = term::read_capabilities();
  // A terminal without colours shows the program what a monochrome display
  // would: the program then picks the colours it has for one.
  if (caps.colours == 0 && !settings.display_named) pc::choose_display(machine, pc::DisplayKind::vga_mono);
  auto host = std::make_unique<TerminalHost>(machine, caps, charset, settings.pictures);
  if (!host->open(caps, error)) return nullptr;
  machine.host = host.get();
  machine.sound = host.get();
  return host;
}

}  // namespace htx
