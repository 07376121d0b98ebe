/*
 * Builds the animation state graph that the characters share. Make fills one controller with its
 * parameters, with states that name clips from HumanoidClips, and with the transitions between
 * them. The tables refer to each other by plain strings, so a parameter or state must be spelled
 * the same wherever it appears.
 */
#include "content/HumanoidAnimatorController.h"

#include "content/HumanoidClips.h"

namespace rg {
namespace {

using Type = AnimatorParameter::Type;
using Mode = AnimatorCondition::Mode;
constexpr const char* kAny = AnimatorController::kAnyState;

AnimatorCondition On(const char* parameter) {
  return {parameter, Mode::If};
}
AnimatorCondition Off(const char* parameter) {
  return {parameter, Mode::IfNot};
}

AnimatorController Make() {
  AnimatorController c;
  c.name = "Humanoid";
  c.parameters = {
      {"Run", Type::Bool},          {"Dunk", Type::Bool},         {"Jump", Type::Trigger},
      {"Shoot", Type::Trigger},     {"Win", Type::Trigger},       {"Lose", Type::Trigger},
      {"Pass", Type::Trigger},      {"RightTurn", Type::Trigger}, {"LeftTurn", Type::Trigger},
      {"Block", Type::Trigger},     {"Reset", Type::Trigger},     {"Jumping", Type::Trigger},
      {"BonusJump", Type::Trigger},
  };
  // state        clip
  c.states = {
      {"Idle", std::string(clips::kIdle)},         {"Run", std::string(clips::kRun)},
      {"Dunk", std::string(clips::kDunk)},         {"Jump", std::string(clips::kJumping)},
      {"Jumping", std::string(clips::kJumping)},   {"BonusJump", std::string(clips::kBonusJump)},
      {"Blocking", std::string(clips::kBlocking)}, {"Win", std::string(clips::kWin)},
      {"Lose", std::string(clips::kLose)},         {"Shoot", std::string(clips::kShoot)},
      {"Pass", std::string(clips::kPass)},         {"TurnRight", std::string(clips::kTurnRight)},
      {"TurnLeft", std::string(clips::kTurnLeft)},
  };
  // Idle is the hub: every other state except Win and Lose has a transition back to it. Those two
  // hold until an any-state trigger such as Reset fires. Dunk is entered only from Idle or Run and
  // returns to Idle when its bool goes off, so whoever sets the bool must also clear it. Jump and
  // Jumping play the same clip and differ in how fast they blend in.
  c.defaultState = "Idle";
  // from          to             conditions          exit time   blend (s)
  c.transitions = {
      {kAny, "Idle", {On("Reset")}, {}, 0.15f},
      {kAny, "Win", {On("Win")}, {}, 0.2f},
      {kAny, "Lose", {On("Lose")}, {}, 0.2f},
      {kAny, "Blocking", {On("Block")}, {}, 0.1f},
      {kAny, "Jumping", {On("Jumping")}, {}, 0.05f},
      {kAny, "BonusJump", {On("BonusJump")}, {}, 0.05f},
      {kAny, "Jump", {On("Jump")}, {}, 0.1f},
      {kAny, "Shoot", {On("Shoot")}, {}, 0.1f},
      {kAny, "Pass", {On("Pass")}, {}, 0.1f},
      {kAny, "TurnRight", {On("RightTurn")}, {}, 0.1f},
      {kAny, "TurnLeft", {On("LeftTurn")}, {}, 0.1f},
      {"Idle", "Dunk", {On("Dunk")}, {}, 0.1f},
      {"Run", "Dunk", {On("Dunk")}, {}, 0.1f},
      {"Idle", "Run", {On("Run")}, {}, 0.15f},
      {"Run", "Idle", {Off("Run")}, {}, 0.15f},
      {"Dunk", "Idle", {Off("Dunk")}, {}, 0.2f},
      {"Jump", "Idle", {}, 1.0f, 0.2f},
      {"Jumping", "Idle", {}, 1.0f, 0.2f},
      {"BonusJump", "Idle", {}, 1.0f, 0.2f},
      {"Blocking", "Idle", {}, 1.0f, 0.15f},
      {"Shoot", "Idle", {}, 1.0f, 0.2f},
      {"Pass", "Idle", {}, 1.0f, 0.2f},
      {"TurnRight", "Idle", {}, 1.0f, 0.1f},
      {"TurnLeft", "Idle", {}, 1.0f, 0.1f},
  };
  return c;
}

}  // namespace

// Built on the first call; later calls return the same object, so it holds no state belonging to a
// single character.
const AnimatorController& HumanoidAnimatorController() {
  static const AnimatorController controller = Make();
  return controller;
}

}  // namespace rg
