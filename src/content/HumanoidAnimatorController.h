#pragma once

#include "engine/animation/AnimatorController.h"

namespace rg {

// The graph behind every character's triggers and bools: bools "Run" and
// "Dunk"; triggers "Jump", "Shoot", "Win", "Lose", "Pass", "RightTurn",
// "LeftTurn", "Block", "Reset", "Jumping", "BonusJump". The table is in
// HumanoidAnimatorController.cpp.
const AnimatorController& HumanoidAnimatorController();

}  // namespace rg
