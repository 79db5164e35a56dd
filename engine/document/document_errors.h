// The error codes the document store leaves in last_error (numbers of the
// composed-message table).
#pragma once

#include <cstdint>

namespace htx {

constexpr int16_t kErrNotEnoughMemory = 1;
constexpr int16_t kErrUnableToFind = 4;
constexpr int16_t kErrUnableToRead = 5;
constexpr int16_t kErrCorrupted = 8;  // "File corrupted, or version incompatible"
constexpr int16_t kErrBadOrMissingFile = 15;

}  // namespace htx
