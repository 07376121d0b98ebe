/*
 * Limits a libcurl handle to one protocol, for the first request and for redirects, and turns
 * redirects off.
 */
#include "state/CurlProtocols.h"

namespace rg {

void RestrictProtocols(CURL* curl, const std::string& scheme) {
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
#else
  // Older libcurl takes bit masks instead of names; a scheme other than "https" becomes HTTP here.
  const long protocol = scheme == "https" ? CURLPROTO_HTTPS : CURLPROTO_HTTP;
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, protocol);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, protocol);
#endif
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
}

}  // namespace rg
