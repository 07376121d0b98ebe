/*
 * Extracts scheme and host through libcurl's URL API, with unique_ptr owning the handle and each
 * returned string so that every return path frees them.
 */
#include "state/UrlParts.h"

#include <curl/curl.h>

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

UrlText Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // A part the URL lacks gives an error code and becomes null, which ParseUrl turns into nullopt.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return UrlText(text);
}

}  // namespace

// libcurl's own parser: the one the transfer itself will use.
std::optional<UrlParts> ParseUrl(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // With flags 0 a text without a scheme, such as "host/a", is refused rather than guessed at.
  if (!parsed ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  UrlText scheme = Part(parsed.get(), CURLUPART_SCHEME);
  UrlText host = Part(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  return UrlParts{scheme.get(), host.get()};
}

}  // namespace rg
