// The fixed shape of a codec stream: the method field, the token fields and
// the symbol that ends a stream.
#pragma once

#include <cstdint>

namespace htx::codec {

// Methods differ only in how a literal, the distance's high byte and a match
// length are sent: plain fields (0), or symbols of adaptive models (1 to 3).
constexpr unsigned kMethodBits = 3;
constexpr unsigned kHighestMethod = 3;
constexpr int kPlainMethod = 0;        // every field plain
constexpr int kAdaptiveDistance = 1;   // distance high byte and long lengths modelled
constexpr int kAdaptiveMatches = 2;    // every distance high byte and length modelled
constexpr int kAdaptiveAll = 3;        // literals modelled too

constexpr unsigned kByteBits = 8;
constexpr unsigned kShortLengthBits = 3;  // methods 0 and 1: lengths 2 to 8 directly
constexpr unsigned kLengthEscape = 7;     // ... 7 means the length follows
constexpr unsigned kMinMatch = 2;         // a length field holds length - 2
constexpr unsigned kMaxMatch = 257;
constexpr unsigned kLongestShortMatch = kMinMatch + kLengthEscape - 1;  // 8

// Symbol 256 of the distance model (methods 1 to 3) ends a stream.
constexpr unsigned kEndSymbol = 256;

}  // namespace htx::codec
