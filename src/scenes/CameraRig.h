#pragma once

#include "engine/core/Math.h"

namespace rg {

class Object;
class World;

// The view of a level, set up for a phone held upright: the court seen from its side with the
// basket on the right, a little from above. The picture keeps one width on every portrait
// screen (taller screens see more sky and floor, never less court), chosen so that the front
// of the attackers' queue, the defender and the whole basket with its pole fit with a small
// margin; each level kind frames what it adds to the court (CameraFraming). The main camera ("Main
// Camera") shows the virtual camera that follows the defender's body
// (PlayerController::kVirtualCameraName) at a fixed offset, held within a small box so the basket
// stays in the picture however far the defender flies, and carries the noise the tutorial shakes.
struct CameraRig {
  Object* mainCamera = nullptr;
  Object* followCamera = nullptr;
};

// Where the view stands, from the defender's body (metres), and where it looks.
struct CameraFraming {
  Vec3 followOffset{-0.65f, 5.4f, -15.5f};
  Vec3 viewEuler{12, 0, 0};  // looking a little down onto the court
};

// The court with its dunkers and shooters: turned a little toward the basket from the queue's
// side, so that the end of the line of finished shooters (near the camera, left of the queue's
// front) shows in the lower left corner while the characters keep their size.
inline constexpr CameraFraming kCourtFraming{{-5.25f, 4, -15}, {12, 16, 0}};
// The trampoline scene: further back and to the left, so the run-up, the trampoline and the
// whole arc of the bounce fit with the basket.
inline constexpr CameraFraming kTrampolineFraming{{-1.5f, 7, -18}, {16, 0, 0}};
// The boss scene: the boss and his ball stand at the queue's front, left of the normal view.
inline constexpr CameraFraming kBossFraming{{-2.25f, 5, -20}, {12, 0, 0}};

inline constexpr float kViewWidthDegrees = 39;  // horizontal, on every screen
// How far the view follows the defender away from its spot: upward only, since the whole
// width he can reach is in the picture already.
inline constexpr Vec3 kFollowLeeway{0, 2.5f, 0};

CameraRig BuildCameraRig(World& world, Vec3 followedPoint, const CameraFraming& framing);

}  // namespace rg
