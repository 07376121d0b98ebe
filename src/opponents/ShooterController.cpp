/*
 * Runs a shooter's turn as one routine: he shoots, walks off to the finished line, then shows win
 * or lose according to his ball. A defender's touch while he can be fouled cuts the turn short:
 * both are marked as hit, he goes limp, the ball is released and the level and squad are told. Of
 * the two resets, ResetMovement stops the animation states, the routine and the shot, and
 * ResetPosition restores his pose, his ball and the foul flags.
 */
#include "opponents/ShooterController.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/DefenderContact.h"
#include "opponents/EnemiesController.h"

namespace rg {

namespace {

// The facing about y that looks from `from` toward `to` on the floor; none when they coincide.
bool FacingToward(Vec3 from, Vec3 to, Quat* facing) {
  // Height is dropped so that he turns without tilting. With x given first to atan2, +z is 0
  // degrees and +x is 90: from the origin to (5, 0, 0) gives atan2(5, 0), a quarter turn.
  const Vec3 flat{to.x - from.x, 0, to.z - from.z};
  // Too short to give a direction; `facing` is left unwritten, so callers must test the result
  // before using it.
  if (glm::length(flat) < 1e-4f) return false;
  *facing = EulerToQuat({0, glm::degrees(std::atan2(flat.x, flat.z)), 0});
  return true;
}

}  // namespace

void ShooterController::Describe(Inspector& inspector) {
  DescribeAttacker(inspector);
  inspector.Field("initialPosition", initialPosition);
  inspector.Field("ballPosition", ballPosition);
  inspector.Field("ballScale", ballScale);
  inspector.Field("GameController", GameController);
}

void ShooterController::OnStart() {
  canFaul = true;
  isHit = false;
  initialPosition = transform().position();
  Rotation = transform().rotation();
  if (auto* level = FindComponentWithTag<rg::GameController>(world(), rg::GameController::kTag))
    GameController = &level->object();
  if (!ball) {
    Log::Error("shooter '" + object().name() + "' has no ball");
    return;
  }
  HoldOwnBall(kBallWorldScale);
}

// The member GameController holds the level's object and hides the class of the same name, hence
// the rg:: prefix; the component is looked up on each call.
rg::GameController* ShooterController::Level() const {
  return GameController ? GameController->GetComponent<rg::GameController>() : nullptr;
}

EnemiesController* ShooterController::Squad() const {
  Object* parent = object().parent();
  return parent ? parent->GetComponent<EnemiesController>() : nullptr;
}

void ShooterController::Play() {
  // Ends a turn still in progress, so that two routines never drive the same shooter.
  StopRoutine(MovementRoutine);
  MovementRoutine = StartRoutine(PlayerMovement());
}

Routine ShooterController::PlayerMovement() {
  // Taken once before the waits, so the result shown at the end belongs to the ball he shot, even
  // if `ball` has changed since.
  Ref<BallController> shot = ball ? ball->GetComponent<BallController>() : nullptr;
  if (Animator* anim = animator()) anim->SetBool("Shoot", true);
  if (shot) shot->Shooting(object());
  co_await WaitSeconds(kShootSeconds);

  if (Animator* anim = animator()) anim->SetBool("Shoot", false);
  if (EnemiesController* squad = Squad()) WalkOff(*squad);
  co_await WaitSeconds(kWalkOffSeconds);

  transform().SetLocalRotation(Quat(1, 0, 0, 0));
  // The block is read only now, 4.5 s after the shot began, so one made during the walk still
  // counts. Without a ball to ask he shows the win.
  if (Animator* anim = animator()) anim->SetBool(shot && shot->isBlocked ? "Lose" : "Win", true);
}

void ShooterController::WalkOff(EnemiesController& squad) {
  const float place = squad.ShooterLocation;
  // The place is claimed before he sets off, so the next shooter cannot take it: if
  // ShooterLocation is 6, he goes to x = 6 and the next one to x = 4.
  squad.ShooterLocation -= kFinishedSpacing;
  const Vec3 target{place, initialPosition.y, kFinishedLineZ};
  if (Quat facing; FacingToward(transform().position(), target, &facing))
    transform().SetRotation(facing);
  tween::Move(object(), target, kWalkOffSeconds).SetEase(Ease::Linear);
}

void ShooterController::OnContactStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  // One collision can bring contacts from several body parts; with isHit set by the first, the
  // rest do not count as further fouls.
  if (!defender || !canFaul || isHit) return;
  defender->isHit = true;
  isHit = true;
  SetDefenderConstraints(*defender, kDefenderKnockedDown);
  GoLimp();
  if (auto* shot = ball ? ball->GetComponent<BallController>() : nullptr) {
    shot->ReleaseFromHand();
    shot->StopShooting();
  }
  if (rg::GameController* level = Level()) {
    level->Faul();
    level->canDraw = false;
  }
  if (EnemiesController* squad = Squad()) squad->FoulHappened();
  // Without this the routine would wake after its wait and send a fouled man walking off to
  // celebrate or sulk.
  StopRoutine(MovementRoutine);
}

void ShooterController::ResetMovement() {
  if (Animator* anim = animator()) {
    anim->SetTrigger("Reset");
    // The turn can be broken off at any stage, so every state is cleared, whichever was set; one
    // left on would carry over into the next turn.
    for (const char* state : {"Shoot", "Win", "Lose", "Run"}) anim->SetBool(state, false);
  }
  StopRoutine(MovementRoutine);
  if (auto* shot = ball ? ball->GetComponent<BallController>() : nullptr) shot->StopShooting();
}

void ShooterController::ResetPosition() {
  transform().SetPositionAndRotation(Position, Rotation);
  ReturnOwnBall();
  canFaul = true;
  isHit = false;
  // He may have gone limp in a foul, so he is tied to the animation again once he is back in
  // place.
  PinToAnimation();
}

}  // namespace rg
