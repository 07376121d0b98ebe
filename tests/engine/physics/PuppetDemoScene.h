#pragma once

#include "engine/core/World.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/HumanoidRig.h"

namespace rg::test {

// A court and a defender-like puppet on it: active and pinned to an idling
// model, body rotations and depth frozen (constraints 120), an upright force
// of 300 N on the upper body.
struct PuppetDemo {
  Object* court = nullptr;
  Object* character = nullptr;
  HumanoidParts parts;
  ConstantForce* upright = nullptr;
};

PuppetDemo BuildPuppetDemo(World& world, Vec3 at = Vec3(0));

// The defender's normal launch force, applied once as a force.
inline constexpr float kLaunchUpNewtons = 31000;
inline constexpr float kLaunchSideNewtons = 21000;

}  // namespace rg::test
