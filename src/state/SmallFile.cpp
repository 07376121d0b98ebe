/*
 * Keeps oversized input out: ReadSmallFile loads a file's bytes under a cap and yields the text or
 * a reason, and JsonTextProblem checks text already in memory. Exactly maxBytes passes in both.
 */
#include "state/SmallFile.h"

#include <fstream>
#include <system_error>

namespace rg {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<std::string> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");
  std::ifstream in(file, std::ios::binary);
  // One byte over the limit is enough to tell that the file is too large.
  std::string text(maxBytes + 1, '\0');
  // A file shorter than the buffer sets eofbit and failbit, so the next check asks is_open and bad
  // instead of testing the stream.
  if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in.is_open() || in.bad()) return fail("unreadable");
  // With maxBytes 10, a 4-byte file shrinks to 4 and passes; a 50-byte one leaves 11 and is
  // refused.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  return text;
}

std::string JsonTextProblem(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "holds a NUL byte at offset " + std::to_string(nul);
  return {};
}

}  // namespace rg
