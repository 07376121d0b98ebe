/*
 * Records each requested link, checks it, and hands the ones that pass to OpenOnSystem. The system
 * variant overrides that hook with SDL_OpenURL; the base class's hook just reports success, so
 * Recording returns a plain LinkOpener that applies the same checks.
 */
#include "engine/platform/LinkOpener.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/UrlForLog.h"

namespace rg {
namespace {

constexpr size_t kMaxLinkLength = 2048;

class SystemLinkOpener : public LinkOpener {
 protected:
  bool OpenOnSystem(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("Link: the system could not open it (") + SDL_GetError() + ")");
    return false;
  }
};

}  // namespace

std::unique_ptr<LinkOpener> LinkOpener::System() {
  return std::make_unique<SystemLinkOpener>();
}

std::unique_ptr<LinkOpener> LinkOpener::Recording() {
  return std::make_unique<LinkOpener>();
}

bool LinkOpener::IsOpenable(const std::string& url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  const size_t schemeEnd = url.find("://") + 3;
  const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
    // Compared as unsigned, so bytes of 0x80 and above pass, while spaces and control characters
    // do not.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7F;
  });
  return web && printable && url.size() > schemeEnd && url.size() <= kMaxLinkLength;
}

bool LinkOpener::Open(const std::string& url) {
  requests_.push_back(url);
  if (!IsOpenable(url)) {
    Log::Error("Link: refused, not a web address: " + UrlForLog(url));
    return false;
  }
  Log::Debug("Link: " + UrlForLog(url));
  return OpenOnSystem(url);
}

}  // namespace rg
