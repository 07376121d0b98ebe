#pragma once

#include "engine/core/Math.h"

namespace rg {

// Where every dunk, shot and machine ball ends: the middle of the ring.
inline constexpr Vec3 kRimPoint{13.5f, 5.45f, -0.22f};

}  // namespace rg
