#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

// The two list records kept as text values of the preference store: Base64 of a byte block,
// little-endian on every machine.
//   flag list:   tag 2, count n (int32), then the flags eight to a byte, least significant bit
//                first, unused high bits of the last byte zero;
//   number list: tag 1, then each element as an int32; the count follows from the length.
//
// The readers take the key only to name it in the error they log for a record they cannot use;
// such a record reads as an empty list.

// A stored flag count above this is taken for damage, never for an allocation request: the
// longest list the game keeps has 30 entries.
inline constexpr std::int32_t kMaxFlagListSize = 1024;

std::string EncodeFlagList(const std::vector<bool>& flags);
std::vector<bool> DecodeFlagList(std::string_view key, std::string_view text);

std::string EncodeNumberList(const std::vector<std::int32_t>& numbers);
std::vector<std::int32_t> DecodeNumberList(std::string_view key, std::string_view text);

}  // namespace rg
