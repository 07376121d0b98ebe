/*
 * Holds the steps shared by attackers that dunk a ball from the hand; the path itself comes from
 * PlayerMovement, which Play starts. TakeBallInHand must come first, as it sets the flags and
 * finds the ball's controller. TakeOff, PutBallInRing and ScoreDunk then follow in that order,
 * with the waits between them left to the caller. Foul and DunkerBlocked break the play off, and
 * ResetMovement and ResetPosition bring the dunker back for another try.
 */
#include "opponents/HandDunker.h"

#include <string>

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/BlockEffect.h"
#include "opponents/DefenderContact.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "state/RemoteVariables.h"

namespace rg {

namespace {

// The squad waits this same value after a foul before it resets positions.
float LayerFixSeconds() {
  return RemoteVariables::values().faulWaitTimeForFix;
}

}  // namespace

void HandDunker::DescribeHandDunker(Inspector& inspector) {
  DescribeAttacker(inspector);
  inspector.Field("ballController", ballController.get());
  inspector.Field("ballPosition", ballPosition);
  inspector.Field("ballScale", ballScale);
  inspector.Field("GameController", GameController);
  inspector.Field("x", x);
  inspector.Field("y", y);
  inspector.Field("z", z);
  inspector.Operation("StartFeverModeBlockEffect", [this] { StartFeverModeBlockEffect(); });
}

void HandDunker::StartInPlay() {
  canFaul = true;
  isHit = false;
  Rotation = transform().rotation();
  if (rg::GameController* level = levelController()) GameController = &level->object();
}

void HandDunker::TakeBallInHand(float ballWorldScale) {
  StartInPlay();
  // Without a ball ballController is left unset, which is why the later steps test it.
  if (!ball) {
    Log::Error("attacker '" + object().name() + "' has no ball");
    return;
  }
  HoldOwnBall(ballWorldScale);
  ballController = ball->GetComponent<BallController>();
}

void HandDunker::TakeOff(Vec3 target, float height, float seconds) {
  if (Animator* anim = animator()) anim->SetBool("Dunk", true);
  animation = tween::Jump(object(), target, height, 1, seconds).SetEase(Ease::Linear);
  // From here a touch can no longer be a foul. RunOtherEnemies then takes this dunker out of the
  // queue, so a later foul reset leaves him alone.
  canFaul = false;
  if (ballController) ballController->isShooting = true;
  if (EnemiesController* enemies = squad()) enemies->RunOtherEnemies();
}

void HandDunker::Play() {
  StopRoutine(MovementRoutine);
  MovementRoutine = StartRoutine(PlayerMovement());
}

void HandDunker::PutBallInRing() {
  rg::GameController* level = levelController();
  if (level && level->DunkSound) level->DunkSound->Play();
  if (ball) {
    // Unparented first, so that the ball goes to the rim by itself while the body falls. animation
    // now refers to the ball's move.
    ball->SetParent(nullptr);
    animation = tween::Move(*ball, kRimPoint, kBallToRimSeconds).SetEase(Ease::Linear);
  }
  GoLimp();
}

void HandDunker::DropBallThroughRing() {
  if (ballController) {
    ballController->ReleaseFromHand();
    ballController->isScore = true;
  }
  if (rg::GameController* level = levelController()) level->Basket();
}

void HandDunker::ScoreDunk() {
  DropBallThroughRing();
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

// canFaul is left true on purpose of the reset: FoulHappenedHelper only handles attackers that
// still have it.
void HandDunker::Foul(PlayerController& defender) {
  defender.isHit = true;
  isHit = true;
  SetDefenderConstraints(defender, kDefenderKnockedDown);
  DunkerBlocked();
  // Only a ball in the hand drops: a pass still on its way is left to fly (it finds the
  // dunker hit and falls).
  if (ballController && hand && ball && ball->parent() == hand.get())
    ballController->ReleaseFromHand();
  // The level counts the foul before the squad hears of it, so that FoulHappened sees a level that
  // this foul has ended and starts no reset.
  if (rg::GameController* level = levelController()) {
    level->Faul();
    level->canDraw = false;
  }
  if (EnemiesController* enemies = squad()) enemies->FoulHappened();
  StopRoutine(MovementRoutine);
}

void HandDunker::DunkerBlocked() {
  StopRoutine(MovementRoutine);
  FallOutOfPlay();
}

void HandDunker::FallOutOfPlay() {
  GoLimp();
  // Killed, not completed: whatever the move would have done at its end does not happen.
  animation.Kill();
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

// The squad calls this on each queued attacker that can still be fouled, not just the one touched,
// so it must also work for one that is standing still.
void HandDunker::ResetMovement() {
  if (Animator* anim = animator()) {
    anim->SetTrigger("Reset");
    anim->SetBool("Dunk", false);
    anim->SetBool("Run", false);
  }
  StopRoutine(MovementRoutine);
  animation.Kill();
}

void HandDunker::ResetPosition() {
  ReturnToSlot();
  ReturnOwnBall();
}

// Undoes a fall: clearing isHit lets contacts count again, and Position may have moved up a slot
// since the start.
void HandDunker::ReturnToSlot() {
  transform().SetPositionAndRotation(Position, Rotation);
  canFaul = true;
  isHit = false;
  PinToAnimation();
  ReplaceLayerChange(layers::kRagdollInPlay, 0);
}

void HandDunker::StartFeverModeBlockEffect() {
  if (ball) StartBlockEffect(blockBallEffect, *ball);
}

}  // namespace rg
