// What the action interpreter keeps between runs: the outcome flags a list
// tests with IF, what is on the screen, the display settings SET writes,
// and the user's word on the programs a document may start.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace htx {

// Whether a document may start programs (RUN, RUNBAT): ask the user the
// first time each one is wanted, run them all, or run none.
enum class ProgramPolicy { ask, yes, no };

constexpr int kMostEventJumps = 64;

struct ActionState {
  // Set by an action that fails, cleared by one that succeeds.
  uint16_t failed_flag = 0;
  // The button of the last ASK or the choice of the last MENU (1-based; 0
  // when cancelled).
  uint16_t last_answer = 0;
  uint16_t graphics_active = 0;
  uint16_t ansi_active = 0;
  uint16_t delay_setting = 0;
  uint16_t blink_setting = 0;
  uint16_t fadein_setting = 0;
  uint16_t fadeout_setting = 0;
  // The colour the simulator's hotspot editors draw in (SET DRAW; white
  // until a list changes it). The reader keeps it without using it.
  uint16_t draw_setting = 15;
  // The mode SET MODE left on the screen was a graphics mode.
  int graphics_mode = 0;
  bool second_page = false;
  // A mode change left the mouse driver to be set up again before the
  // next record.
  bool mouse_reset_pending = false;
  // Where the current picture card's records begin in its decoded list
  // (text slot 0), and where that list ends; hotspot bodies run there.
  uint16_t picture_records_at = 0;
  uint16_t picture_list_end = 0;
  // Event jumps since a key or click was last read: a cycle of events that
  // jump to each other is broken off after kMostEventJumps.
  int event_jumps = 0;
  // Keys and clicks read so far (a list that loops while the user answers
  // is not stuck).
  uint32_t inputs_read = 0;

  ProgramPolicy programs = ProgramPolicy::ask;
  bool programs_always = false;          // "Always" was answered in this run
  std::map<std::string, bool> program_answers;  // program or command line -> allowed
};

}  // namespace htx
