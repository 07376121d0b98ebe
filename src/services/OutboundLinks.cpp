/*
 * Looks up the store and social addresses in the world's settings on each call and passes them to
 * the world's link opener.
 */
#include "services/OutboundLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "services/ServiceSettings.h"

namespace rg {
namespace {

// `what` only words the warning; with an opener present, its own result is returned unchanged.
bool OpenLink(World& world, const std::string& url, const char* what) {
  LinkOpener* opener = world.Get<LinkOpener>();
  if (!opener) {
    Log::Warning(std::string("no link opener: the ") + what + " is not opened");
    return false;
  }
  return opener->Open(url);
}

}  // namespace

bool OpenStorePage(World& world) {
  return OpenLink(world, ServiceSettingsOf(world).storePageUrl, "store page");
}

bool OpenSocialPage(World& world) {
  return OpenLink(world, ServiceSettingsOf(world).socialPageUrl, "social page");
}

}  // namespace rg
