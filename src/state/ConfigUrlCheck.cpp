/*
 * Decides from the text of a URL alone, without looking up its host name, whether it may be
 * fetched. The URL is split by libcurl, the library that also makes the transfer. An allowed
 * result carries the scheme and the loopback flag with which ConfigFetcher sets up that transfer.
 */
#include "state/ConfigUrlCheck.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <memory>

namespace rg {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using UrlText = std::unique_ptr<char, TextDeleter>;

// Null when the part cannot be read; otherwise the text belongs to the caller and is released
// through curl_free.
UrlText Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return UrlText(text);
}

bool IsLoopbackHost(std::string host) {
  for (char& c : host) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (host == "localhost") return true;
  in_addr v4{};
  // Only a literal dotted quad counts: "127.0.0.1.example.com" is a name like any other.
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  // libcurl gives an IPv6 host with its brackets, which inet_pton does not accept, so "[::1]" is
  // tested as "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    std::string literal = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, literal.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  return false;
}

// Starts from a fresh result, so a refusal carries its reason but no scheme and no loopback flag.
ConfigUrlCheck Refused(std::string reason) {
  ConfigUrlCheck check;
  check.reason = std::move(reason);
  return check;
}

}  // namespace

ConfigUrlCheck CheckConfigUrl(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return Refused("not a valid URL");
  UrlText scheme = Part(parsed.get(), CURLUPART_SCHEME);
  UrlText host = Part(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) return Refused("not a valid URL");

  ConfigUrlCheck check;
  check.scheme = scheme.get();
  check.loopback = IsLoopbackHost(host.get());
  if (check.scheme == "https" || (check.scheme == "http" && check.loopback)) {
    check.allowed = true;
    return check;
  }
  if (check.scheme == "http") return Refused("plain http is only allowed to this machine");
  return Refused("scheme \"" + check.scheme + "\" is not allowed");
}

}  // namespace rg
