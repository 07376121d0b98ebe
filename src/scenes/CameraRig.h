#pragma once

#include "engine/core/Math.h"

namespace rg {

class Object;
class World;

// The view of a level, set up for a phone held upright: the court seen from its side with the
// basket on the right, a little from above, framing the front of the attackers' queue, the
// defender and the rim. The main camera ("Main Camera") shows the virtual camera that follows
// the defender's body (PlayerController::kVirtualCameraName) at a fixed offset and carries the
// noise the tutorial shakes.
struct CameraRig {
  Object* mainCamera = nullptr;
  Object* followCamera = nullptr;
};

inline constexpr Vec3 kFollowOffset{-1.2f, 4.4f, -19.5f};  // from the defender's body, metres
inline constexpr Vec3 kViewEuler{9, 0, 0};                 // looking a little down onto the court
inline constexpr float kViewFieldOfView = 58;              // vertical, degrees

CameraRig BuildCameraRig(World& world, Vec3 followedPoint);

}  // namespace rg
