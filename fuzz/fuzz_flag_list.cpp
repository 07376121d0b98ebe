// Stored flag-list texts of any shape must read back without a crash, never longer than the
// bound, and whatever reads back must survive writing and reading again. Raw bytes go through
// Base64 and through a flag list both ways unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "state/Base64.h"
#include "state/ListRecords.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void ReadStoredText(std::string_view text) {
  std::vector<bool> flags = rg::DecodeFlagList("fuzz", text);
  Check(flags.size() <= static_cast<std::size_t>(rg::kMaxFlagListSize));
  Check(rg::DecodeFlagList("fuzz", rg::EncodeFlagList(flags)) == flags);
  if (auto bytes = rg::DecodeBase64(text)) Check(rg::EncodeBase64(*bytes) == text);
}

void RoundTripBytes(std::span<const std::uint8_t> bytes) {
  auto decoded = rg::DecodeBase64(rg::EncodeBase64(bytes));
  Check(decoded && std::ranges::equal(*decoded, bytes));
  std::vector<bool> flags;
  for (std::uint8_t byte : bytes.first(std::min<std::size_t>(bytes.size(), rg::kMaxFlagListSize))) {
    flags.push_back((byte & 1) != 0);
  }
  Check(rg::DecodeFlagList("fuzz", rg::EncodeFlagList(flags)) == flags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (rg::Log::SetSink([](rg::LogLevel, std::string_view) {}), true);
  (void)silenced;
  ReadStoredText(std::string_view(reinterpret_cast<const char*>(data), size));
  RoundTripBytes(std::span(data, size));
  return 0;
}
