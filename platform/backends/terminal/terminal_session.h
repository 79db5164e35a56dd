// The terminal as this program found it and as it uses it: raw input, the
// alternate screen, mouse reporting. What the terminal needs to be itself
// again is prepared in advance so that it can be sent on every way out:
// a normal end, an exit() from anywhere, SIGINT, SIGTERM, SIGHUP and the
// crash signals (after which the signal is raised again, so that the crash
// is still seen as one).
#pragma once

#include <string>

#include "platform/backends/terminal/terminfo_file.h"

namespace htx::term {

// What the terminal's description (its terminfo file) tells us, with the
// xterm forms where it is silent.
struct TerminalCapabilities {
  std::string enter_screen = "\x1b[?1049h";  // smcup
  std::string leave_screen = "\x1b[?1049l";  // rmcup
  std::string show_cursor = "\x1b[?25h";     // cnorm
  std::string hide_cursor = "\x1b[?25l";     // civis
  int colours = -1;                          // colors; -1 unknown, 0 none
  unsigned char backspace_byte = 0x7F;       // kbs
  bool scroll_region = false;                // csr, indn and rin: rows can be scrolled
};

// What a terminal's description says; the xterm forms for what it lacks.
TerminalCapabilities capabilities_of(const TerminfoDescription& description);
// The capabilities of the terminal named by TERM (the xterm forms and
// unknown colours when there is no description of it).
TerminalCapabilities read_capabilities();

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession();

  // Takes the terminal on `in_fd`/`out_fd`: saves its settings, installs the
  // handlers that put them back and switches to raw mode. The alternate
  // screen (with mouse reporting when `mouse`, the title, the keyboard
  // query) is entered by the first bytes sent, in the same write. False
  // (and a reason) when the descriptors are not a terminal.
  bool open(int in_fd, int out_fd, const TerminalCapabilities& caps, bool mouse,
            std::string& error);

  // Give the terminal back as it was (for another program, or at the end)
  // and take it again; taken again, the screen is entered by the next bytes
  // sent. A terminal that never got a frame is given back untouched.
  void leave();
  void enter();

  // Lend the terminal to a child program and take it back. While it is
  // lent, Ctrl-C and Ctrl-\ typed for the child do not end this program
  // (as with system()); the child itself keeps the usual handling.
  void hand_over();
  void take_back();
  bool active() const { return active_; }

  // The terminal speaks the kitty keyboard protocol: switch it on (every
  // key reported with press and release, the modifier keys too) now and
  // whenever the terminal is taken again; it is switched off on leaving.
  void use_keyboard_protocol();

  // Mouse reporting on or off (the program may say it has no mouse; then
  // the terminal's own mouse selection works again).
  void set_mouse(bool on);

  // The window title while the program has the terminal: the terminal's
  // own title is saved (XTWINOPS push) when the first one is set and put
  // back whenever the terminal is given back. Control characters are left
  // out; a long title is cut.
  void set_title(const std::string& title);

  // Writes bytes to the terminal now (nothing while it is lent out), the
  // bytes that enter our screen in front when it is not showing yet.
  void send(const std::string& bytes);

  // The bytes that enter our screen when they are due (taken: they are
  // counted as sent), else nothing. For a writer of its own that puts
  // them in front of what it sends.
  std::string take_screen_entry();

  // A signal came that changes what must be drawn: the window was resized,
  // or the program was stopped and continued. Reading clears it.
  static bool take_resized();
  static bool take_continued();
  // SIGTERM or SIGHUP came: the program is asked to end (the host then
  // ends the input, and the run ends by its usual way out).
  static bool end_requested();
  // Which signal asked for the end (0: none).
  static int end_signal();

 private:
  int in_fd_ = -1;
  int out_fd_ = -1;
  void build_sequences();
  bool showing() const;  // our screen is on the terminal now

  TerminalCapabilities caps_;
  std::string title_;
  bool mouse_ = false;
  bool keyboard_protocol_ = false;
  bool ask_keyboard_protocol_ = false;
  bool opened_ = false;
  bool active_ = false;
};

}  // namespace htx::term
