#pragma once

#include "engine/core/Math.h"

namespace rg {

class Object;
class World;

// The view of a level, set up for a phone held upright: the court seen from its side with the
// basket on the right, a little from above. The picture keeps one width on every portrait
// screen (taller screens see more sky and floor, never less court), chosen so that the front
// of the attackers' queue, the defender and the whole basket with its pole fit with a small
// margin. The main camera ("Main Camera") shows the virtual camera that follows the defender's
// body (PlayerController::kVirtualCameraName) at a fixed offset, held within a small box so the
// basket stays in the picture however far the defender flies, and carries the noise the
// tutorial shakes.
struct CameraRig {
  Object* mainCamera = nullptr;
  Object* followCamera = nullptr;
};

inline constexpr Vec3 kFollowOffset{-0.65f, 5.4f, -15.5f};  // from the defender's body, metres
inline constexpr Vec3 kViewEuler{12, 0, 0};                 // looking a little down onto the court
inline constexpr float kViewWidthDegrees = 39;              // horizontal, on every screen
// How far the view follows the defender away from its spot: upward only, since the whole
// width he can reach is in the picture already.
inline constexpr Vec3 kFollowLeeway{0, 2.5f, 0};

CameraRig BuildCameraRig(World& world, Vec3 followedPoint);

}  // namespace rg
