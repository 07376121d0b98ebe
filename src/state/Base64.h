#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

// Standard alphabet with "=" padding.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Empty for anything that is not canonical Base64: a length that is not a multiple of four, a
// character outside the alphabet, padding anywhere but at the end, or padding bits that are not
// zero. Every text that decodes is exactly what EncodeBase64 gives for the decoded bytes.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace rg
