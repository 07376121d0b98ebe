/*
 * Plays one dunk from run to basket and decides what a touch by the defender means. PlayerMovement
 * runs, leaps and scores using the shared steps of HandDunker, while contacts can cut it short at
 * any wait. A touch before the leap goes to Foul, one during it to Block, and both end in
 * DunkerBlocked, which stops the routine before it can score.
 */
#include "opponents/DunkerController.h"

#include <iterator>

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/RagdollController.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/DefenderContact.h"
#include "opponents/EnemiesController.h"
#include "state/IndexRules.h"
#include "state/RemoteVariables.h"

namespace rg {

void DunkerController::Describe(Inspector& inspector) {
  DescribeHandDunker(inspector);
}

void DunkerController::OnStart() {
  TakeBallInHand(kBallWorldScale);
}

Routine DunkerController::PlayerMovement() {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kRunSeconds);

  TakeOff(kTakeOffTarget, kJumpHeight, kJumpSeconds);
  co_await WaitSeconds(kJumpSeconds);

  PutBallInRing();
  co_await WaitSeconds(kBallToRimSeconds);
  ScoreDunk();
}

void DunkerController::OnContactStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  if (!defender || isHit) return;
  // TakeOff clears canFaul and sets isShooting together, so the leap is the moment when a touch
  // turns from foul to block.
  if (canFaul) {
    Foul(*defender);
  } else if (ballController && ballController->isShooting && !ballController->isBlocked) {
    Block(*defender, contact.other.get());
  }
}

// Relies on the caller having checked ballController, which is used here without a test.
void DunkerController::Block(PlayerController& defender, const Object* touchingPart) {
  defender.Blocked();
  defender.isHit = true;
  isHit = true;
  rg::GameController* level = levelController();
  SetDefenderConstraints(
      defender, level && level->isTutorial ? kDefenderTutorialStance : kDefenderKnockedDown);
  ballController->isBlocked = true;
  ballController->ReleaseFromHand();
  // Knocked out of the dunker's hands as if the defender had touched the ball itself.
  ballController->SwatAway(touchingPart, defender, BallController::kInHandPush);
  if (defender.isFever) StartFeverModeBlockEffect();
  DunkerBlocked();
}

void DunkerController::DunkerBlocked() {
  HandDunker::DunkerBlocked();
  // Foul comes through here too, with canFaul still true, and gets no knock. The base call goes
  // first because it makes the body limp, and the knock is a velocity given to the ragdoll.
  if (!canFaul) KnockOffTheLine();
}

// The camera looks along +z, so the far side is +z.
void DunkerController::KnockOffTheLine() {
  RagdollController* puppet = ragdoll();
  if (!puppet) return;
  const rg::GameController* level = levelController();
  constexpr int kTurns = static_cast<int>(std::size(kKnocks));
  // A BlockCount of 5 gives turn 1, the knock {2.2, 2.4}; jitter then puts x between 1.95 and 2.45
  // and z between 2.15 and 2.65.
  const int turn = level ? NonNegativeModulo(level->BlockCount, kTurns) : 0;
  Random& random = world().random();
  const Vec2 knock = kKnocks[turn] + Vec2(random.Range(-kKnockJitter, kKnockJitter),
                                          random.Range(-kKnockJitter, kKnockJitter));
  puppet->SetVelocity({knock.x, kKnockLift, knock.y});
}

}  // namespace rg
