#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "opponents/Attacker.h"

namespace rg {

class EnemiesController;
class GameController;

// An attacker who shoots from his place in the queue instead of driving to the basket, then
// walks off the court to the line of finished shooters and celebrates or sulks when his ball
// has landed. Touched before the ball has left his hands he is fouled; afterwards only the
// ball in flight can be blocked.
class ShooterController : public Attacker {
 public:
  std::string_view TypeName() const override { return "ShooterController"; }
  void Describe(Inspector& inspector) override;
  AttackerKind kind() const override { return AttackerKind::Shooter; }
  bool HoldsBallForShot(const Object& /*ball*/) const override { return true; }
  bool BlockedOnlyAtBall() const override { return true; }

  // The held ball's world size on every axis, whatever the hand's scale.
  static constexpr float kBallWorldScale = 3;
  static constexpr float kShootSeconds = 2;
  static constexpr float kWalkOffSeconds = 2.5f;
  // The line of finished shooters: off the court at this z, one place of this width each.
  static constexpr float kFinishedLineZ = -10;
  static constexpr float kFinishedSpacing = 2;

  RoutineHandle MovementRoutine;
  Vec3 initialPosition{0};
  Ref<Object> GameController;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  void Play() override;
  Routine PlayerMovement();
  void ResetMovement() override;
  void ResetPosition() override;

 private:
  void WalkOff(EnemiesController& squad);
  rg::GameController* Level() const;
  EnemiesController* Squad() const;
};

}  // namespace rg
