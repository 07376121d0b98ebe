#pragma once

#include "state/ProgressStore.h"

namespace rg {

class World;

// The saved progress the world's components read and write. The app provides
// the store of the data directory; a world without one (a test, a tool) gets
// a store of its own in memory, so nothing ever writes through a null.
ProgressStore& Progress(World& world);

}  // namespace rg
