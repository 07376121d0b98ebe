#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "opponents/Attacker.h"

namespace rg {

class BallController;
class PlayerController;

// The single boss of a boss level (the default form, "Use Single Boss" on). Beside him stands
// the ball stand (tag "BallStand", its child 2 holding four balls): he takes its balls one by
// one, turns and shoots each at the basket from where he stands, and with the last he runs in
// and dunks. A shot that goes in costs a heart; touching him while he shoots is a foul. Stopping
// the final dunk wins the level; a dunk that goes in loses it ("Boss Dunked").
class BossControllerv2 : public Attacker {
 public:
  static constexpr std::string_view kStandTag = "BallStand";
  static constexpr int kStandPlaces = 4;
  static constexpr int kShots = kStandPlaces - 1;

  std::string_view TypeName() const override { return "BossControllerv2"; }
  void Describe(Inspector& inspector) override;
  AttackerKind kind() const override { return AttackerKind::BossV2; }
  bool HoldsBallForShot(const Object& held) const override;
  void ShotReleased() override;

  static constexpr float kTurnSeconds = 0.8f;
  static constexpr float kAimSeconds = 0.8f;
  static constexpr float kShootSeconds = 1.8f;
  static constexpr float kRecoverSeconds = 1.1f;
  static constexpr float kDunkBallSeconds = 1;
  static constexpr float kRunEndX = 8;
  static constexpr float kRunSeconds = 1;
  static constexpr Vec3 kJumpTarget{12.85f, 3.59f, 0.2f};
  static constexpr float kJumpHeight = 2.5f;
  static constexpr float kJumpSeconds = 2;
  static constexpr float kBallToRimSeconds = 0.05f;
  static constexpr float kWinSeconds = 2;
  static constexpr float kStandShiftSeconds = 0.5f;
  static constexpr float kHeldBallScale = 1.75f;
  static constexpr float kStandBallScale = 7.408982f;
  static constexpr Vec3 kShotHold{0.0576f, 0.05055f, 0.20137f};
  static constexpr Vec3 kDunkHold{-0.058f, 0.07f, 0.202f};

  // The template of every ball of his: the shots, the dunk ball and the stand's balls. (The
  // attacker's `ball` is the one in his hand or in play, the same as `currentBall`.)
  Template ballTemplate;
  Template blockBallEffect;
  RoutineHandle MovementRoutine;
  RoutineHandle DunkMovementRoutine;
  TweenHandle animation;
  Ref<Object> GameController;
  Ref<Object> lefthand;
  Ref<Object> righthand;
  Ref<Object> currentBall;
  Ref<Object> balls;
  std::array<Vec3, kStandPlaces> ballStandPositions{};
  int remainingBalls = kShots;
  int totalBallCount = kShots;
  bool heartFinished = false;

  void OnStart() override;
  void OnFrame() override;
  void OnContactStart(const Contact& contact) override;

  void Play() override;
  Routine BossShootingAndDunk();
  Routine BossDunking(Ref<Object> dunkBall);
  void HandleBallStandPositions();
  void HandleBallStand();
  void InitializeBallStand(int standBallCount);
  void HandleBossVersion2(const Contact& contact);
  void DunkerBlocked() override;
  void ResetMovement() override;
  void ResetPosition() override;
  void StartFeverModeBlockEffect();
  Routine DelayedLevelFinish();

 private:
  BallController* currentBallController() const;
  void TakeBall(Ref<Object> holdingHand, Vec3 localPosition);
  void Freeze();
  void Foul(PlayerController& defender);
  void BodyBlock(PlayerController& defender);
  std::vector<Object*> StandBalls() const;

  bool winStarted_ = false;
};

}  // namespace rg
