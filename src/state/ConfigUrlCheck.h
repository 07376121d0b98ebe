#pragma once

#include <string>
#include <string_view>

namespace rg {

// Whether the configuration may be fetched from a URL: HTTPS anywhere, plain HTTP only to this
// machine (127.0.0.0/8, localhost, [::1]), nothing else. Decided before any connection is made.
struct ConfigUrlCheck {
  bool allowed = false;
  std::string scheme;  // the one protocol the transfer may use, when allowed
  bool loopback = false;
  std::string reason;  // why the URL is refused, when not allowed
};

ConfigUrlCheck CheckConfigUrl(std::string_view url);

}  // namespace rg
