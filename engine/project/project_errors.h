// The numbers of the simulator's composed messages that the project code
// leaves in last_error.
#pragma once

#include <cstdint>

namespace htx::project_error {

constexpr int16_t kNotEnoughMemory = 1;        // "Not enough memory"
constexpr int16_t kUnableToFind = 4;           // "Unable to find " FILE
constexpr int16_t kUnableToRead = 5;           // "Unable to read " FILE
constexpr int16_t kFieldWrongWidth = 7;        // "Field is wrong width"
constexpr int16_t kFieldDoesNotExist = 8;      // "Field does not exist"
constexpr int16_t kUnableToWrite = 9;          // "Unable to write " FILE
constexpr int16_t kNoProjectFile = 11;         // FILE ": directory has no project file"
constexpr int16_t kNoProjectDirectory = 12;    // FILE ": file has no project directory"
constexpr int16_t kBadOrMissingFile = 15;      // "Bad or missing file: " FILE
constexpr int16_t kCardNotCompiled = 16;       // "Card " FILE " has not been compiled"
constexpr int16_t kErrorInButton = 18;         // "Error in button: " TEXT
constexpr int16_t kButtonLayoutError = 19;     // "Layout error: button script " TEXT

}  // namespace htx::project_error
