/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters. Both
 * directions share one alphabet, which is turned into a reverse lookup table at compile time.
 * Decoding gathers six bits a character, emits three bytes per full group, then checks and unpacks
 * a padded tail on its own.
 */
#include "state/Base64.h"

#include <algorithm>
#include <array>

namespace rg {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeSextets() {
  std::array<std::int8_t, 256> sextets{};
  sextets.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    sextets[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return sextets;
}
constexpr std::array<std::int8_t, 256> kSextets = MakeSextets();

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = bytes[i] << 16;
    if (count > 1) group |= bytes[i + 1] << 8;
    if (count > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of count bytes fills count + 1 characters and the rest are "=": the single byte
      // 0x4D gives 19, 16 and two pads, "TQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // At most two pads are taken off; a third "=" reaches the loop below as a character outside the
  // alphabet and refuses the text.
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    std::int8_t sextet = kSextets[static_cast<unsigned char>(text[i])];
    if (sextet == kNotInAlphabet) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(sextet);
    if (i % 4 == 3) {
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(group >> 16), static_cast<std::uint8_t>(group >> 8),
                    static_cast<std::uint8_t>(group)});
      group = 0;
    }
  }
  if (padding == 0) return bytes;
  // The last group holds 4 - padding sextets: 18 bits for one "=", 12 bits for "==".
  std::size_t bits = 6 * (4 - padding);
  // "TQ==" leaves 19 * 64 + 16 = 1232 in 12 bits; the 4 spare ones are zero and 1232 >> 4 is the
  // byte 77. "TR==" leaves a 1 in them and is refused.
  std::size_t spare = bits % 8;
  if ((group & ((1u << spare) - 1)) != 0) return std::nullopt;
  group >>= spare;
  for (std::size_t k = bits / 8; k-- > 0;)
    bytes.push_back(static_cast<std::uint8_t>(group >> (8 * k)));
  return bytes;
}

}  // namespace rg
