#include "opponents/DunkerController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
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

float LayerFixSeconds() {
  return RemoteVariables::values().faulWaitTimeForFix;
}

}  // namespace

void DunkerController::Describe(Inspector& inspector) {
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

void DunkerController::OnStart() {
  canFaul = true;
  isHit = false;
  Rotation = transform().rotation();
  if (auto* level = FindComponentWithTag<rg::GameController>(world(), rg::GameController::kTag))
    GameController = &level->object();
  if (!ball) {
    Log::Error("dunker '" + object().name() + "' has no ball");
    return;
  }
  hand = ball->parent();
  const Vec3 factors = ScaleFactorsFor(*ball, kBallWorldScale);
  x = factors.x;
  y = factors.y;
  z = factors.z;
  ball->transform().SetLocalScale(ball->transform().localScale() * Vec3(x, y, z));
  ballController = ball->GetComponent<BallController>();
  if (ballController) ballController->ballHander = &object();
  ballPosition = ball->transform().localPosition();
  ballRotation = ball->transform().localRotation();
  ballScale = ball->transform().localScale();
}

rg::GameController* DunkerController::Level() const {
  return GameController ? GameController->GetComponent<rg::GameController>() : nullptr;
}

EnemiesController* DunkerController::Squad() const {
  Object* parent = object().parent();
  return parent ? parent->GetComponent<EnemiesController>() : nullptr;
}

void DunkerController::Play() {
  StopRoutine(MovementRoutine);
  MovementRoutine = StartRoutine(PlayerMovement());
}

Routine DunkerController::PlayerMovement() {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kRunSeconds);

  if (Animator* anim = animator()) anim->SetBool("Dunk", true);
  animation =
      tween::Jump(object(), kTakeOffTarget, kJumpHeight, 1, kJumpSeconds).SetEase(Ease::Linear);
  canFaul = false;
  if (ballController) ballController->isShooting = true;
  if (EnemiesController* squad = Squad()) squad->RunOtherEnemies();
  co_await WaitSeconds(kJumpSeconds);

  rg::GameController* level = Level();
  if (level && level->DunkSound) level->DunkSound->Play();
  if (ball) {
    ball->SetParent(nullptr);
    animation = tween::Move(*ball, kRimPoint, kBallToRimSeconds).SetEase(Ease::Linear);
  }
  GoLimp();
  co_await WaitSeconds(kBallToRimSeconds);

  if (ballController) {
    ballController->ReleaseFromHand();
    ballController->isScore = true;
  }
  if ((level = Level())) level->Basket();
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

void DunkerController::OnContactStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  if (!defender || isHit) return;
  if (canFaul) {
    Foul(*defender);
  } else if (ballController && ballController->isShooting && !ballController->isBlocked) {
    Block(*defender);
  }
}

void DunkerController::Foul(PlayerController& defender) {
  defender.isHit = true;
  isHit = true;
  SetDefenderConstraints(defender, kDefenderKnockedDown);
  DunkerBlocked();
  if (ballController) ballController->ReleaseFromHand();
  if (rg::GameController* level = Level()) {
    level->Faul();
    level->canDraw = false;
  }
  if (EnemiesController* squad = Squad()) squad->FoulHappened();
  StopRoutine(MovementRoutine);
}

void DunkerController::Block(PlayerController& defender) {
  defender.Blocked();
  defender.isHit = true;
  isHit = true;
  rg::GameController* level = Level();
  SetDefenderConstraints(
      defender, level && level->isTutorial ? kDefenderTutorialStance : kDefenderKnockedDown);
  ballController->isBlocked = true;
  ballController->ReleaseFromHand();
  if (defender.isFever) StartFeverModeBlockEffect();
  DunkerBlocked();
}

void DunkerController::DunkerBlocked() {
  GoLimp();
  StopRoutine(MovementRoutine);
  animation.Kill();
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

void DunkerController::ResetMovement() {
  if (Animator* anim = animator()) {
    anim->SetTrigger("Reset");
    anim->SetBool("Dunk", false);
    anim->SetBool("Run", false);
  }
  StopRoutine(MovementRoutine);
  animation.Kill();
}

void DunkerController::ResetPosition() {
  transform().SetPositionAndRotation(Position, Rotation);
  if (ballController && hand) ballController->HoldIn(*hand, ballPosition, ballRotation, ballScale);
  canFaul = true;
  isHit = false;
  PinToAnimation();
  ReplaceLayerChange(layers::kRagdollInPlay, 0);
  if (ballController) {
    ballController->isBlocked = false;
    ballController->isShooting = false;
  }
}

void DunkerController::StartFeverModeBlockEffect() {
  if (ball) StartBlockEffect(blockBallEffect, *ball);
}

}  // namespace rg
