/*
 * Decides from the URL's text alone whether a fetch may go ahead, without looking up any name. The
 * parsed host is sorted into loopback or not, and that answer matters for plain http only; https
 * passes either way.
 */
#include "state/ConfigUrlCheck.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include "state/UrlParts.h"

namespace rg {
namespace {

bool IsLoopbackHost(std::string host) {
  for (char& c : host) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (host == "localhost") return true;
  in_addr v4{};
  // Only a literal dotted quad counts: "127.0.0.1.example.com" is a name like any other.
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    std::string literal = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, literal.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  return false;
}

ConfigUrlCheck Refused(std::string reason) {
  ConfigUrlCheck check;
  check.reason = std::move(reason);
  return check;
}

}  // namespace

ConfigUrlCheck CheckConfigUrl(std::string_view url) {
  const std::optional<UrlParts> parts = ParseUrl(url);
  if (!parts) return Refused("not a valid URL");

  ConfigUrlCheck check;
  check.scheme = parts->scheme;
  check.loopback = IsLoopbackHost(parts->host);
  if (check.scheme == "https" || (check.scheme == "http" && check.loopback)) {
    check.allowed = true;
    return check;
  }
  if (check.scheme == "http") return Refused("plain http is only allowed to this machine");
  return Refused("scheme \"" + check.scheme + "\" is not allowed");
}

}  // namespace rg
