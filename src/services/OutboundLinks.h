#pragma once

namespace rg {

class World;

// The hub's outbound links: the addresses of the world's ServiceSettings, opened through the
// world's LinkOpener. Without an opener nothing opens (a warning says so). Returns whether the
// link was handed to the system.
bool OpenStorePage(World& world);
bool OpenSocialPage(World& world);

}  // namespace rg
