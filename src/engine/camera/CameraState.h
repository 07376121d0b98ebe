#pragma once

#include "engine/core/Math.h"

namespace rg {

// What a camera sees from: plain data the renderer's camera takes over.
struct CameraState {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfViewDegrees = 60;  // vertical
};

}  // namespace rg
