#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

class GameController;
class Object;

// The machine of a ball-machine level (tag "BallMachine"). It trims its rack to the configured
// number of balls, and once the level has started it takes the rack's balls one by one and lobs
// a fresh ball at the basket every 3 s; a ball nobody blocks is a basket. The level completes
// 3.5 s after the last shot's cycle; it cannot be lost.
//
// Layout relied on: child 1 the muzzle (where a new ball appears), child 2 the intake (where
// rack balls are pulled to), child 3 the rack (its children are the waiting balls), child 4 the
// exit (where a new ball moves to before it flies).
class BallMachineController : public Component {
 public:
  static constexpr std::string_view kTag = "BallMachine";

  std::string_view TypeName() const override { return "BallMachineController"; }
  void Describe(Inspector& inspector) override;

  // The rhythm of one shot's cycle.
  static constexpr float kIntakeSeconds = 1;
  static constexpr float kNewBallSeconds = 1.25f;
  static constexpr float kCycleRestSeconds = 1.75f;
  static constexpr float kToExitSeconds = 0.2f;
  static constexpr float kFlightWaitSeconds = 1.1f;
  static constexpr float kFlightSeconds = 1.8f;
  static constexpr float kLowestArc = 2, kHighestArc = 3.5f;
  static constexpr float kFinishSeconds = 3.5f;
  static constexpr float kShotBallScale = 3;

  Template ball;
  bool shoot = false;
  RoutineHandle shootRoutine;
  Ref<Object> balls;
  Ref<rg::GameController> gameController;
  int counter = 0;
  bool levelFinished = false;
  int ballCount = 0;
  RoutineHandle shooting;

  // The number of shots: "Ball Machine Ball Count", never below 0.
  static int ShotCount();

  void OnStart() override;
  void OnFrame() override;

  void HandleInitialBallsTarvix();
  Routine HandleShoot();
  void Shoot(Object& ballObject);
  Routine ShootingAnimation(Ref<Object> ballObject);
  void SetBallRotation(Object& shot);
  void HandleBallTargetFinish(Object& child);
  Routine DelayedLevelFinish();
  void StopShooting();

 private:
  void PullFrontRackBall();
  void KeepRackBallsDown();

  bool finishStarted_ = false;
};

}  // namespace rg
