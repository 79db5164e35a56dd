// A program's message catalogue as constant data: the fragments, the fixed
// user-interface texts and the recipes from which error messages are
// composed, plus the numbers the shared code needs to know in each program.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace htx {

// A composed message: fragment ids (1 to 243) and punctuation codes, ended
// by 0. No recipe of either program is longer than seven codes.
struct Recipe {
  std::array<uint8_t, 8> codes;
};

// Recipe codes other than fragment ids.
constexpr uint8_t kCodeEnd = 0;
constexpr uint8_t kCodeLastFragment = 243;
constexpr uint8_t kCodeNothing = 244;
constexpr uint8_t kCodeErrorText = 245;
constexpr uint8_t kCodeFileName = 254;
constexpr uint8_t kCodeArgument = 255;

struct Catalogue {
  std::span<const std::string_view> fragments;  // indexed by fragment id
  int fixed_first;                              // number of the first fixed text
  std::span<const std::string_view> fixed;      // indexed by number - fixed_first
  std::span<const Recipe> recipes;              // indexed by message number
  int okay_text;               // the message box's button
  int fatal_message;           // the internal-error report
  int cannot_execute_message;  // a program that cannot be started
  std::string_view shell_banner;  // printed before the command interpreter starts
  // Printing's composed messages, numbered apart in each program.
  int printer_not_ready_message = 11;
  int printing_error_message = 12;
  int overwrite_question_message = 16;
  int restore_failed_message = 10;
};

// The catalogue of no program: every text empty. Messages read it until a
// program installs its own (install_program_services).
const Catalogue& empty_catalogue();

// The simulator's catalogue; it moves to the simulator's own folder when
// that program is built.
const Catalogue& simulator_catalogue();

// The support telephone number the internal-error message asks users to
// call (a setting of the build).
std::string_view support_phone();

}  // namespace htx
