/*
 * Plays a boss who must be worn down by body hits before his one long jump ends. The movement
 * coroutine runs him in and starts the jump, and clearing `canFaul` at that moment turns a
 * defender's touch from a foul into a hit. Hits lower `health` and the bar together until the last
 * one knocks him out and starts the delayed win. The end of the jump calls the failure check,
 * which loses the level only if health is left.
 */
#include "opponents/BossControllerv1.h"

#include <algorithm>
#include <string>

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Contact.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "match/GameController.h"
#include "match/LevelScreens.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/BlockEffect.h"
#include "opponents/DefenderContact.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr int kDefenderThrownBack = 120;
constexpr float kShakeSeconds = 0.35f;
constexpr Vec3 kShakeStrength{10, 0, 0};
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr float kHitEffectSeconds = 2;

}  // namespace

int BossControllerv1::StartingHealth() {
  // At 0 he could neither be hit nor fail, since both paths need health above 0, and the level
  // would have no outcome.
  return std::max(RemoteVariables::values().bossHealth, 1);
}

void BossControllerv1::Describe(Inspector& inspector) {
  DescribeHandDunker(inspector);
  inspector.Field("health", health);
  inspector.Field("healthBar", healthBar);
  inspector.Operation("HandleFail", [this] { HandleFail(); });
}

void BossControllerv1::OnStart() {
  TakeBallInHand(kBallWorldScale);
  health = StartingHealth();
  if (fill) fill->fillAmount = 1;
}

Routine BossControllerv1::PlayerMovement() {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kRunSeconds);

  // A long, slow drift at the basket; his ball stays out of play.
  if (Animator* anim = animator()) anim->SetBool("Dunk", true);
  // The callback can come long after this line, so it holds a Ref and checks that the boss still
  // exists.
  Ref<BossControllerv1> self = this;
  animation = tween::Jump(object(), kJumpTarget, kJumpHeight, 1, kJumpSeconds)
                  .SetEase(Ease::Linear)
                  .OnComplete([self] {
                    if (self) self->HandleFail();
                  });
  // From here a touch is a hit and no longer a foul, and TakesHitsInTheAir() can be true.
  canFaul = false;
  if (EnemiesController* enemies = squad()) enemies->RunOtherEnemies();
  co_await WaitSeconds(kJumpSeconds);

  PutBallInRing();
  co_await WaitSeconds(kBallToRimSeconds);
  DropBallThroughRing();
}

void BossControllerv1::HandleFail() {
  // A knocked-out boss whose jump still completes must not lose the level during the wait before
  // the win.
  if (health <= 0) return;
  if (rg::GameController* level = levelController()) level->GameOver("Boss Didn't Die");
}

void BossControllerv1::OnContactStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  if (!defender) return;
  // A touch during the run-in ends here as a foul and costs no health.
  if (canFaul && !isHit) {
    Foul(*defender);
    return;
  }
  rg::GameController* level = levelController();
  // `drawFinished` limits a swipe to one hit: Hit() clears it, and further touches are ignored
  // until it is set again outside this class.
  if (!canFaul && !isHit && level && level->drawFinished && health > 0) Hit(*defender, contact);
}

void BossControllerv1::Hit(PlayerController& defender, const Contact& contact) {
  // Used below without a null test, because OnContactStart calls Hit only after finding a level.
  rg::GameController* level = levelController();
  RigidBody* body = defender.bodyRigidBody();
  // A touch reported without a contact point is taken at the middle of the boss's body.
  const Vec3 point = contact.points.empty() ? transform().position() : contact.points.front().point;
  // Health is tested before it is lowered, so the last hit, at health 1, skips the throw and goes
  // on to KnockOut.
  if (health > 1 && body) {
    const Vec3 away = SafeNormalize(point - body->position());
    SetDefenderConstraints(defender, kDefenderThrownBack);
    body->AddForce(Vec3(away.x * kKnockBackX, 0, 0));
    body->AddForce(Vec3(0, away.y * kKnockBackY, 0));
  }
  level->drawFinished = false;
  if (hitEffect.build) {
    Object& effect = world().Instantiate(hitEffect, point, Quat(1, 0, 0, 0));
    Ref<Object> shown = &effect;
    tween::Delay(effect, kHitEffectSeconds, [shown] {
      if (shown) shown->Destroy();
    });
  }
  // With a starting health of 4 the bar goes 1, 0.75, 0.5, 0.25, 0. The lower bound absorbs
  // rounding when the share is not exact, as with thirds; the divisor is at least 1.
  if (fill)
    fill->fillAmount =
        std::max(fill->fillAmount - 1.0f / static_cast<float>(StartingHealth()), 0.0f);
  tween::ShakeRotation(object(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness);
  --health;
  if (LevelScreens* screens = FindLevelScreens(world())) screens->VibrateNope();
  if (level->BlockSound) level->BlockSound->Play();
  // Equality is enough: health drops by one per hit, and OnContactStart admits no hit at 0.
  if (health == 0) KnockOut(defender);
}

void BossControllerv1::KnockOut(PlayerController& defender) {
  defender.Blocked();
  defender.isHit = true;
  if (defender.isFever) StartFeverModeBlockEffect();
  if (healthBar) healthBar->SetActive(false);
  DunkerBlocked();
  if (ballController) {
    // Marked blocked before it is let go, so InPlay() is false and a touch of the falling ball is
    // not handled as another block.
    ballController->isBlocked = true;
    ballController->ReleaseFromHand();
  }
  StartRoutine(DelayedLevelCompleted());
}

Routine BossControllerv1::DelayedLevelCompleted() {
  co_await WaitSeconds(kWinSeconds);
  ProgressStore& progress = Progress(world());
  // The next boss index is stored before the level is completed, and also when no level controller
  // is found. No upper limit is applied here, so whoever reads the index has to handle one past
  // the last boss.
  progress.SetInt(keys::kCurrentBossIndex, progress.GetInt(keys::kCurrentBossIndex) + 1);
  if (rg::GameController* level = levelController()) level->BonusLevelCompleted();
}

}  // namespace rg
