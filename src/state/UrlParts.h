#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rg {

struct UrlParts {
  std::string scheme;  // lower case, without "://"
  std::string host;    // an IPv6 literal keeps its brackets
};

// The scheme and host of an absolute URL, as the transfers will read it; nullopt when it is not
// a valid URL or has no host.
std::optional<UrlParts> ParseUrl(std::string_view url);

}  // namespace rg
