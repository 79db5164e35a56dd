// Handing the machine to another program or to the command interpreter and
// taking it back: screen, mouse, drive and directory as they were.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

struct Context;

// Run flags.
constexpr uint16_t kRunForAction = 0x01;      // the caller redraws the screen afterwards
constexpr uint16_t kRunSwapped = 0x02;        // swap the reader out (with kRunForAction)
constexpr uint16_t kRunDosScreen = 0x04;      // give the DOS screen back (with kRunForAction)
constexpr uint16_t kRunProgram = 0x08;        // the named program; clear: a DOS shell
constexpr uint16_t kRunInterpreter = 0x10;    // the program through the command interpreter

// What run_external starts.
enum class RunKind { shell, program, command_line };

struct RunPlan {
  RunKind kind = RunKind::shell;
  bool dos_screen = true;   // text mode and a cleared screen before the run
  bool swapped = false;     // the reader swapped out while it runs
  bool restore_screen = true;  // this side clears and restores the text screen after
  std::string command_line;    // for RunKind::command_line: program and arguments
};

RunPlan plan_run(uint16_t run_flags, uint16_t config_flags, std::string_view program,
                 const std::vector<std::string>& args);

// Runs `program` with `args` (each one reaches the program as it stands, no
// shell reads it), the same through the command interpreter, or a DOS shell.
// True when it ran; false with last_error 6 (the program's name in
// current_file_name) when it could not be started.
bool run_external(Context& ctx, std::string_view program, const std::vector<std::string>& args,
                  uint16_t run_flags);

}  // namespace htx
