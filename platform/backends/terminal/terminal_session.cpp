#include "platform/backends/terminal/terminal_session.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace htx::term {

namespace {

// A signal handler can reach nothing but statics, so the one record it needs
// lives here: the saved terminal settings and the bytes that undo ours,
// prepared before any handler can run. Only async-signal-safe calls touch it
// from a handler (write, tcsetattr).
struct RestoreRecord {
  volatile sig_atomic_t armed = 0;  // the terminal is in our modes now
  // Our screen is showing (the enter bytes were sent), so leaving must send
  // the bytes that undo it; until the first frame only the modes are ours.
  volatile sig_atomic_t entered = 0;
  volatile sig_atomic_t handed_over = 0;  // a child program has the terminal
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};
  char leave_bytes[256]{};
  size_t leave_length = 0;
  char enter_bytes[512]{};
  size_t enter_length = 0;
  termios raw{};
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  volatile sig_atomic_t end_requested = 0;
  bool atexit_registered = false;
};
RestoreRecord g_restore;

void write_all(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone: nothing more can be done for it
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void restore_now() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  const int saved_errno = errno;
  if (g_restore.entered) write_all(g_restore.out_fd, g_restore.leave_bytes, g_restore.leave_length);
  g_restore.entered = 0;
  tcsetattr(g_restore.in_fd, TCSAFLUSH, &g_restore.saved);
  errno = saved_errno;
}

// Our modes only: the screen itself is entered by the bytes that go out
// in front of the next frame, in the same write, so that a slow link sees
// one burst and no half-set-up terminal.
void arm_now() {
  tcsetattr(g_restore.in_fd, TCSAFLUSH, &g_restore.raw);
  g_restore.armed = 1;
}

// From a signal handler, where no frame follows by itself: modes and
// screen at once (the screen is drawn again once the loop runs).
void enter_now() {
  arm_now();
  g_restore.entered = 1;
  write_all(g_restore.out_fd, g_restore.enter_bytes, g_restore.enter_length);
}

// SIGINT, SIGTERM, SIGHUP and the crash signals: the terminal first, then the
// signal's own default action, so that the parent sees how the program ended.
void unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void on_fatal_signal(int sig) {
  if (g_restore.handed_over && (sig == SIGINT || sig == SIGQUIT)) return;  // meant for the child
  restore_now();
  signal(sig, SIG_DFL);
  unblock(sig);
  raise(sig);
}

// SIGTERM and SIGHUP ask the program to end: the run ends as when the
// input does, through its one way out, so that what the user made (the
// open note) is kept and the terminal is given back as on any exit. A
// second such signal, the program not having ended, ends it at once.
void on_end_signal(int sig) {
  if (g_restore.end_requested) return on_fatal_signal(sig);
  g_restore.end_requested = sig;
}

// Stopped from outside (Ctrl-Z reaches us as a key, not as this signal):
// give the terminal back while stopped and take it again on the way back.
void on_stop_signal(int sig) {
  const bool was_armed = g_restore.armed;
  restore_now();
  signal(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  // Continued.
  signal(SIGTSTP, on_stop_signal);
  if (was_armed) enter_now();
  g_restore.continued = true;
}

void on_resize_signal(int) { g_restore.resized = true; }

// Continued after a stop we could not see coming (SIGSTOP): the shell may
// have put its own modes back meanwhile, so ours are set again and the
// screen redrawn.
void on_continue_signal(int) {
  if (g_restore.armed) tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.raw);
  g_restore.continued = true;
}

void restore_at_exit() { restore_now(); }

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {}, previous {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  // One call each, the old handler read back as ours goes in: a signal the
  // parent told us to ignore (nohup) is put back to being ignored.
  if (sigaction(sig, &action, &previous) == 0 && previous.sa_handler == SIG_IGN &&
      (sig == SIGHUP || sig == SIGINT || sig == SIGQUIT))
    sigaction(sig, &previous, nullptr);
}

void copy_bytes(char* to, size_t capacity, size_t& length, const std::string& from) {
  length = from.size() < capacity ? from.size() : capacity;
  std::memcpy(to, from.data(), length);
}

}  // namespace

TerminalCapabilities capabilities_of(const TerminfoDescription& description) {
  TerminalCapabilities caps;
  // A capability string, or the xterm form when the description has none.
  auto capability = [&](size_t index, const std::string& fallback) {
    return description.string(index).value_or(fallback);
  };
  caps.enter_screen = capability(terminfo::kEnterCaMode, caps.enter_screen);
  caps.leave_screen = capability(terminfo::kExitCaMode, caps.leave_screen);
  caps.show_cursor = capability(terminfo::kCursorNormal, caps.show_cursor);
  caps.hide_cursor = capability(terminfo::kCursorInvisible, caps.hide_cursor);
  // A description without the count has no colours at all (vt100, dumb).
  caps.colours = description.number(terminfo::kMaxColors).value_or(0);
  caps.scroll_region = !capability(terminfo::kChangeScrollRegion, "").empty() &&
                       !capability(terminfo::kParmIndex, "").empty() && !capability(terminfo::kParmRindex, "").empty();
  const std::string kbs = capability(terminfo::kKeyBackspace, "\x7f");
  if (kbs.size() == 1) caps.backspace_byte = static_cast<unsigned char>(kbs[0]);
  return caps;
}

TerminalCapabilities read_capabilities() {
  const char* name = std::getenv("TERM");
  if (!name) return {};
  const auto description = load_terminfo(
      name, terminfo_directories(std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")));
  return description ? capabilities_of(*description) : TerminalCapabilities{};
}

TerminalSession::~TerminalSession() {
  if (!opened_) return;
  leave();
}

bool TerminalSession::open(int in_fd, int out_fd, const TerminalCapabilities& caps, bool mouse,
                           std::string& error) {
  if (!isatty(in_fd) || !isatty(out_fd)) {
    error = "standard input and output are not a terminal (use --headless to run without one)";
    return false;
  }
  termios saved{};
  if (tcgetattr(in_fd, &saved) != 0) {
    error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return false;
  }
  in_fd_ = in_fd;
  out_fd_ = out_fd;
  g_restore.in_fd = in_fd;
  g_restore.out_fd = out_fd;
  g_restore.saved = saved;

  // Raw: every key byte comes as it is typed, Ctrl-C and Ctrl-Z included
  // (they are keys to this program, not signals), nothing echoed, nothing
  // translated; reads never wait (poll does the waiting).
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  g_restore.raw = raw;

  caps_ = caps;
  mouse_ = mouse;
  build_sequences();

  if (!g_restore.atexit_registered) {
    std::atexit(restore_at_exit);
    g_restore.atexit_registered = true;
  }
  for (int sig : {SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    install(sig, on_fatal_signal, SA_RESTART);  // restart: a lent terminal's Ctrl-C returns
  for (int sig : {SIGTERM, SIGHUP}) install(sig, on_end_signal, SA_RESTART);
  install(SIGTSTP, on_stop_signal, SA_RESTART);
  install(SIGWINCH, on_resize_signal, SA_RESTART);
  install(SIGCONT, on_continue_signal, SA_RESTART);
  install(SIGPIPE, SIG_IGN, 0);
  opened_ = true;
  // Whether the terminal speaks the kitty keyboard protocol is asked with
  // the first frame; one that does answers CSI ? flags u, which the input
  // decoder reports.
  ask_keyboard_protocol_ = true;
  enter();
  return true;
}

// The window title: saved on the terminal's title stack and set (OSC 2),
// put back from the stack on leaving. Terminals without the stack ignore
// the push and pop.
const std::string kTitleSave = "\x1b[22;0t";
const std::string kTitleRestore = "\x1b[23;0t";
constexpr size_t kMaxTitle = 200;
static std::string title_sequence(const std::string& title) { return "\x1b]2;" + title + "\x1b\\"; }

// Any-motion mouse tracking, reported in the SGR form.
constexpr const char* kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l";

// The kitty protocol flags asked for: 1 disambiguate, 2 report releases,
// 4 report the shifted key, 8 report every key (the modifier keys too).
constexpr const char* kKeyboardProtocolOn = "\x1b[>15u";
constexpr const char* kKeyboardProtocolOff = "\x1b[<u";
constexpr const char* kKeyboardProtocolQuery = "\x1b[?u";

void TerminalSession::build_sequences() {
  // Autowrap off so that the bottom-right cell can be written without the
  // screen scrolling.
  std::string to_enter = caps_.enter_screen + caps_.hide_cursor + "\x1b[?7l";
  // Ending a synchronized update first: a signal may come in mid-frame.
  std::string to_leave = "\x1b[?2026l\x1b[0m";
  if (keyboard_protocol_) {
    to_enter += kKeyboardProtocolOn;
    to_leave += kKeyboardProtocolOff;
  }
  if (mouse_) {
    to_enter += kMouseOn;
    to_leave += kMouseOff;
  }
  if (!title_.empty()) {
    to_enter += kTitleSave + title_sequence(title_);
    to_leave += kTitleRestore;
  }
  // The terminal's own cursor shape comes back with DECSCUSR 0.
  to_leave += "\x1b[0 q\x1b[?7h" + caps_.show_cursor + caps_.leave_screen;
  // A handler must never see the record half written.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  copy_bytes(g_restore.enter_bytes, sizeof g_restore.enter_bytes, g_restore.enter_length, to_enter);
  copy_bytes(g_restore.leave_bytes, sizeof g_restore.leave_bytes, g_restore.leave_length, to_leave);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void TerminalSession::set_title(const std::string& title) {
  std::string clean;
  for (char c : title) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  }
  // Cut at a character boundary: a UTF-8 continuation byte never ends it.
  if (clean.size() > kMaxTitle) {
    size_t cut = kMaxTitle;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean.resize(cut);
  }
  if (clean == title_ || !opened_) return;
  const bool first = title_.empty();
  title_ = clean;
  build_sequences();
  if (!showing()) return;  // the enter bytes carry it
  std::string bytes = first ? kTitleSave : "";
  bytes += title_sequence(title_);
  write_all(out_fd_, bytes.data(), bytes.size());
}

bool TerminalSession::showing() const { return active_ && g_restore.entered; }

std::string TerminalSession::take_screen_entry() {
  if (!active_ || g_restore.entered) return {};
  std::string bytes(g_restore.enter_bytes, g_restore.enter_length);
  if (ask_keyboard_protocol_) bytes += kKeyboardProtocolQuery;
  ask_keyboard_protocol_ = false;
  // Marked before the write: a signal in between then undoes a screen that
  // is not quite there, which does no harm, rather than leave one behind.
  g_restore.entered = 1;
  return bytes;
}

void TerminalSession::send(const std::string& bytes) {
  if (!active_) return;
  const std::string entry = take_screen_entry();
  const std::string all = entry + bytes;
  write_all(out_fd_, all.data(), all.size());
}

void TerminalSession::set_mouse(bool on) {
  if (on == mouse_ || !opened_) return;
  mouse_ = on;
  build_sequences();
  const char* bytes = on ? kMouseOn : kMouseOff;
  if (showing()) write_all(out_fd_, bytes, std::strlen(bytes));
}

void TerminalSession::use_keyboard_protocol() {
  if (keyboard_protocol_ || !opened_) return;
  keyboard_protocol_ = true;
  build_sequences();
  if (showing()) write_all(out_fd_, kKeyboardProtocolOn, std::strlen(kKeyboardProtocolOn));
}

void TerminalSession::leave() {
  if (!active_) return;
  restore_now();
  active_ = false;
}

void TerminalSession::enter() {
  if (active_ || !opened_) return;
  arm_now();
  active_ = true;
}

void TerminalSession::hand_over() {
  leave();
  g_restore.handed_over = 1;
}

void TerminalSession::take_back() {
  g_restore.handed_over = 0;
  enter();
}

bool TerminalSession::take_resized() { return g_restore.resized.exchange(false); }
bool TerminalSession::take_continued() { return g_restore.continued.exchange(false); }

bool TerminalSession::end_requested() { return g_restore.end_requested != 0; }

int TerminalSession::end_signal() { return g_restore.end_requested; }

}  // namespace htx::term
