#pragma once

#include <curl/curl.h>

#include <string>

namespace rg {

// Lets a transfer use only its URL's own protocol ("https", or "http" for
// loopback) and follow no redirect: a redirect could lead anywhere.
void RestrictProtocols(CURL* curl, const std::string& scheme);

}  // namespace rg
