// One run of a program: the machine it drives and every module's state,
// grouped here instead of living in globals, so that a test can build a fresh
// run and several documents could be open in one process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/actions/action_state.h"
#include "engine/content/content_state.h"
#include "engine/document/document_state.h"
#include "engine/loop/program_services.h"
#include "engine/shell/buffers.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"
#include "engine/shell/music.h"
#include "engine/shell/options.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace htx {

constexpr int kPathBytes = 260;

struct Context {
  Context(pc::Machine& machine, dos::Dos& dos) : machine(machine), dos(dos) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  pc::Machine& machine;
  dos::Dos& dos;

  // Pending-error convention: a failing function puts the file name in
  // current_file_name (or a text in error_text), sets last_error to a
  // composed-message number and returns failure; the reading loop or
  // start-up shows it once. -1: a fatal error has already been reported.
  int16_t last_error = 0;
  std::string current_file_name;  // a DOS path, at most kPathBytes - 1 bytes
  std::string error_text;

  ProgramOptions options;
  SharedBuffers buffers;
  FileTable files;
  ScreenState screen;
  InputState input;
  ColourTable colours;
  ConfigState config;
  MessageState messages;
  TimerState timer;
  MusicState music;
  DialogState dialog;
  // Allocated by start-up for the run (allocation failure: code 1).
  std::unique_ptr<DocumentState> document;
  // The current card as drawn: links on screen, scroll-bar thumb, title.
  ContentState content;
  // The action interpreter's flags and settings, kept across runs.
  ActionState actions;
  // What the program itself brings (its catalogue, the reader's menu, ...),
  // installed by its main through install_program_services.
  ProgramServices services;
};

}  // namespace htx
