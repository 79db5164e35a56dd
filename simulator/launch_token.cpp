#include "simulator/launch_token.h"

#include <array>
#include <cstdint>

namespace htx {
namespace {

// Two 8-byte pieces the build made from the token: a key, then the token
// with the key taken away byte by byte. The token itself is nowhere.
constexpr std::array<uint8_t, 16> kStoredPieces = {HTX_LAUNCH_PIECES};
constexpr size_t kTokenLength = 8;

}  // namespace

bool is_launch_token(std::string_view arg) {
  if (arg.size() != kTokenLength) return false;
  std::array<uint8_t, kTokenLength> key{};
  std::array<uint8_t, kTokenLength> expected{};
  for (size_t i = 0; i < kTokenLength; ++i) {
    key[i] = kStoredPieces[i];
    expected[i] = kStoredPieces[kTokenLength + i];
  }
  for (size_t i = 0; i < kTokenLength; ++i) {
    if (uint8_t(uint8_t(arg[i]) - key[i]) != expected[i]) return false;
  }
  return true;
}

}  // namespace htx
