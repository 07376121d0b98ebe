#include "opponents/AlleyOopDunker.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "opponents/BallController.h"
#include "opponents/PasserController.h"

namespace rg {

void AlleyOopDunker::Describe(Inspector& inspector) {
  DunkerController::Describe(inspector);
  inspector.Field("GameControllerObj", GameControllerObj);
  inspector.Field("Passer", Passer);
}

void AlleyOopDunker::OnStart() {
  StartInPlay();
  GameControllerObj = GameController;
  Passer = world().FindWithTag(PasserController::kTag);
}

void AlleyOopDunker::ReceivePass(Object& passBall) {
  ball = &passBall;
  ballController = passBall.GetComponent<BallController>();
}

bool AlleyOopDunker::HoldsPass() const {
  return ball && hand && ball->parent() == hand.get() && ballController &&
         !ballController->isBlocked;
}

Routine AlleyOopDunker::PlayerMovement() {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kPassCallSeconds);

  if (auto* passer = Passer ? Passer->GetComponent<PasserController>() : nullptr) passer->Pass();
  co_await WaitSeconds(kRunSeconds - kPassCallSeconds);

  TakeOff(kTakeOffTarget, kJumpHeight, kJumpSeconds);
  co_await WaitSeconds(kJumpSeconds);

  // No ball to put through the ring (the pass was blocked or never came): the leap ends limp.
  if (!HoldsPass()) {
    FallOutOfPlay();
    co_return;
  }
  PutBallInRing();
  co_await WaitSeconds(kBallToRimSeconds);

  ScoreDunk();
}

// The old pass stays where it lies; the next run calls for a new one.
void AlleyOopDunker::ResetPosition() {
  ReturnToSlot();
  ball.Reset();
  ballController.Reset();
}

}  // namespace rg
