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
  Ref<Object> GameController;

  void Play() override;
  virtual Routine PlayerMovement() = 0;
  void DunkerBlocked() override;
  void ResetMovement() override;
  void ResetPosition() override;
  void StartFeverModeBlockEffect();

 protected:
  void DescribeHandDunker(Inspector& inspector);
  // At start: in play, home facing and the level controller; then the ball taken in hand at
  // `ballWorldScale`.
  void StartInPlay();
  void TakeBallInHand(float ballWorldScale);
  void Foul(PlayerController& defender);
  // The leap that commits him: he can no longer be fouled, his ball is in play, the queue moves
  // up behind him.
  void TakeOff(Vec3 target, float height, float seconds);
  // Limp where he is, his tween dropped, out of the defender's way after the fix time.
  void FallOutOfPlay();
  // Back in his queue place, pinned to the animation and in play (the ball is the kind's).
  void ReturnToSlot();
  // The dunk, in two steps kBallToRimSeconds apart: the ball moves into the ring and he lets
  // go limp; then the ball drops through, a basket.
  void PutBallInRing();
  void DropBallThroughRing();
  // A dunker's last step: the basket, and out of the defender's way after the fix time.
  void ScoreDunk();
};

}  // namespace rg
