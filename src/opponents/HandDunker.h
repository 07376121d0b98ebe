#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "opponents/Attacker.h"

namespace rg {

class BallController;
class PlayerController;

// An attacker who carries his own ball in his hand from the start and ends his move with a
// dunk: the dunker and the boss with health. What they share: the ball is brought to its world
// size in the hand at start, a foul puts him down and drops the ball, a reset brings him and the
// ball back, and the dunk itself puts the ball through the ring.
class HandDunker : public Attacker {
 public:
  static constexpr float kBallToRimSeconds = 0.05f;

  Template blockBallEffect;
  RoutineHandle MovementRoutine;
  TweenHandle animation;
  Ref<BallController> ballController;
  Vec3 ballPosition{0};
  Vec3 ballScale{1};
  Quat ballRotation{1, 0, 0, 0};
  Ref<Object> GameController;
  // The per-axis factors that brought the ball to its world size.
  float x = 1, y = 1, z = 1;

  void Play() override;
  virtual Routine PlayerMovement() = 0;
  void DunkerBlocked() override;
  void ResetMovement() override;
  void ResetPosition() override;
  void StartFeverModeBlockEffect();

 protected:
  void DescribeHandDunker(Inspector& inspector);
  // At start: home facing, the level controller, and the ball taken in hand at `ballWorldScale`.
  void TakeBallInHand(float ballWorldScale);
  void Foul(PlayerController& defender);
  // The dunk, in two steps kBallToRimSeconds apart: the ball moves into the ring and he lets
  // go limp; then the ball drops through, a basket.
  void PutBallInRing();
  void DropBallThroughRing();
};

}  // namespace rg
