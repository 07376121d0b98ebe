// Stored number-list texts of any shape must read back without a crash, and whatever reads back
// must survive writing and reading again. Raw bytes go through Base64 and, taken four at a
// time as numbers, through a number list both ways unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  std::vector<std::int32_t> numbers = rg::DecodeNumberList("fuzz", text);
  Check(numbers.size() <= text.size() / 4 * 3 / 4);
  Check(rg::DecodeNumberList("fuzz", rg::EncodeNumberList(numbers)) == numbers);
}

void RoundTripBytes(std::span<const std::uint8_t> bytes) {
  auto decoded = rg::DecodeBase64(rg::EncodeBase64(bytes));
  Check(decoded && std::ranges::equal(*decoded, bytes));
  std::vector<std::int32_t> numbers(bytes.size() / 4);
  // An empty input may come as a null pointer, which memcpy must never be given.
  if (!numbers.empty()) std::memcpy(numbers.data(), bytes.data(), numbers.size() * 4);
  Check(rg::DecodeNumberList("fuzz", rg::EncodeNumberList(numbers)) == numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (rg::Log::SetSink([](rg::LogLevel, std::string_view) {}), true);
  (void)silenced;
  ReadStoredText(std::string_view(reinterpret_cast<const char*>(data), size));
  RoundTripBytes(std::span(data, size));
  return 0;
}
