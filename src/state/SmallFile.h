#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rg {

// Reads a whole file that must stay small (settings, tuning values). Never reads more than one
// byte past the limit, so a huge file costs no memory; nullopt with the reason in `error` when
// the file is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error);

// What keeps a JSON text from being read whole, empty when nothing does: beyond `maxBytes`, or
// a NUL byte, at which a parser would stop and silently drop the rest.
std::string JsonTextProblem(std::string_view text, std::size_t maxBytes);

}  // namespace rg
