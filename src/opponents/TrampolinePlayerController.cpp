/*
 * Plays the trampoline dunk as a fixed chain: a run along x, a hop onto the bed, a bounce to the
 * ring and the basket. Each wait uses the same constant as the move before it, so the steps stay
 * in time when a duration changes.
 */
#include "opponents/TrampolinePlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"

namespace rg {

Routine TrampolinePlayerController::PlayerMovement() {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kRunSeconds);

  if (Animator* anim = animator()) anim->SetBool("Jump", true);
  // `animation` takes over the new tween, so the handle refers to the hop and no longer to the
  // finished run.
  animation =
      tween::Jump(object(), kTrampolineBed, kHopHeight, 1, kHopSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kHopSeconds);

  TakeOff(kBounceTarget, kBounceHeight, kBounceSeconds);
  co_await WaitSeconds(kBounceSeconds);

  PutBallInRing();
  co_await WaitSeconds(kBallToRimSeconds);

  ScoreDunk();
}

}  // namespace rg
