/*
 * Packs lists of flags and numbers into tagged byte blocks kept as Base64 text, and unpacks them
 * again. Each decoder checks the Base64, the block's length and the tag, in that order, before it
 * reads elements; a failure logs the key and gives an empty list. The integer helpers work by
 * shifting, so the byte order does not depend on the machine.
 */
#include "state/ListRecords.h"

#include "engine/core/Log.h"
#include "state/Base64.h"

namespace rg {
namespace {

constexpr std::uint8_t kNumberListTag = 1;
constexpr std::uint8_t kFlagListTag = 2;
constexpr std::size_t kFlagListHeaderSize = 5;

// Appends the lowest byte first: 300 becomes 2C 01 00 00.
void AppendInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Four bytes must exist from offset on; the decoders check the block's length before they call
// this.
std::int32_t ReadInt32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int k = 3; k >= 0; --k) bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(k)];
  return static_cast<std::int32_t>(bits);
}

void ReportCorrupt(std::string_view key) {
  Log::Error("Corrupt preference file for " + std::string(key));
}

}  // namespace

std::string EncodeFlagList(const std::vector<bool>& flags) {
  std::vector<std::uint8_t> bytes{kFlagListTag};
  AppendInt32(bytes, static_cast<std::int32_t>(flags.size()));
  // Ten flags take 5 + (10 + 7) / 8 = 7 bytes. The added bytes start at zero, so only set flags
  // need writing: flag 9 is bit 1 of byte 6.
  bytes.resize(kFlagListHeaderSize + (flags.size() + 7) / 8);
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) bytes[kFlagListHeaderSize + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
  return EncodeBase64(bytes);
}

std::vector<bool> DecodeFlagList(std::string_view key, std::string_view text) {
  auto bytes = DecodeBase64(text);
  if (!bytes || bytes->size() < kFlagListHeaderSize) {
    ReportCorrupt(key);
    return {};
  }
  if ((*bytes)[0] != kFlagListTag) {
    Log::Error(std::string(key) + " is not a boolean array");
    return {};
  }
  std::int32_t count = ReadInt32(*bytes, 1);
  // Checked before the vector is made, so that a damaged count cannot ask for a huge block of
  // memory.
  if (count < 0 || count > kMaxFlagListSize) {
    ReportCorrupt(key);
    return {};
  }
  // A block cut short reads its missing flags as false.
  std::vector<bool> flags(static_cast<std::size_t>(count), false);
  for (std::size_t i = 0; i < flags.size(); ++i) {
    std::size_t byte = kFlagListHeaderSize + i / 8;
    flags[i] = byte < bytes->size() && ((*bytes)[byte] >> (i % 8) & 1) != 0;
  }
  return flags;
}

std::string EncodeNumberList(const std::vector<std::int32_t>& numbers) {
  std::vector<std::uint8_t> bytes{kNumberListTag};
  bytes.reserve(1 + 4 * numbers.size());
  for (std::int32_t number : numbers) AppendInt32(bytes, number);
  return EncodeBase64(bytes);
}

std::vector<std::int32_t> DecodeNumberList(std::string_view key, std::string_view text) {
  auto bytes = DecodeBase64(text);
  // A usable block is the tag plus four bytes per number: 13 bytes hold (13 - 1) / 4 = 3 numbers,
  // and the tag alone is an empty list.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    ReportCorrupt(key);
    return {};
  }
  if ((*bytes)[0] != kNumberListTag) {
    Log::Error(std::string(key) + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<std::int32_t> numbers;
  numbers.reserve((bytes->size() - 1) / 4);
  for (std::size_t offset = 1; offset < bytes->size(); offset += 4) {
    numbers.push_back(ReadInt32(*bytes, offset));
  }
  return numbers;
}

}  // namespace rg
