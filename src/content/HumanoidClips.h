/*
 * Gives the humanoid rig's clip names one shared spelling and declares access to a list of clips.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace rg {

// Names of the procedural clips of the humanoid rig.
namespace clips {
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kJumping = "Jumping";
inline constexpr std::string_view kBonusJump = "BonusJump";
inline constexpr std::string_view kDunk = "Dunk";
inline constexpr std::string_view kBlocking = "Blocking";
inline constexpr std::string_view kWin = "Win";
inline constexpr std::string_view kLose = "Lose";
inline constexpr std::string_view kShoot = "Shoot";
inline constexpr std::string_view kPass = "Pass";
inline constexpr std::string_view kTurnRight = "TurnRight";
inline constexpr std::string_view kTurnLeft = "TurnLeft";
}  // namespace clips

// Callers get a read-only list of the type that AnimationLibrary::AddClips takes, which stores a
// copy of each clip under its own name.
const std::vector<AnimationClip>& HumanoidClips();

}  // namespace rg
