#pragma once

#include "engine/core/Scene.h"

namespace rg {

class Object;

// The attackers' ball: the selected skin's mesh, a sphere collider that is a trigger while the
// ball is held, a kinematic rigid body and the BallController with all 12 skins.
void BuildBall(Object& ball);
Template BallTemplate();

// The burst shown on a ball blocked by a defender in fever mode.
Template BlockBallEffectTemplate();

}  // namespace rg
