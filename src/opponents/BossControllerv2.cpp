/*
 * Runs a boss fight as timed routines: a series of shots with balls taken from a stand, then a run
 * and a dunk with the last one. Play starts the series, and the series starts the dunk. Contacts
 * with the defender arrive in between and are sorted by canFaul and the ball's isShooting into a
 * foul, which refills the stand so that the series can be played again, or a block, which wins
 * once the stand is empty. The routines, the tween and the ball in play are kept in members, so
 * that contacts and the heart check can stop them.
 */
#include "opponents/BossControllerv2.h"

#include <algorithm>

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Contact.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "match/GameController.h"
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

constexpr int kStandHolderChild = 2;
constexpr int kHeartsToLose = 3;
constexpr Vec3 kStandBallEuler{180, 0, 0};
// Freeze and ResetMovement clear these together; a pose bool that the routines set but this list
// lacked would stay on after the play was stopped.
constexpr const char* kPoseBools[] = {"Dunk", "Run", "LeftTurn", "RightTurn", "Shoot"};

float LayerFixSeconds() {
  return RemoteVariables::values().faulWaitTimeForFix;
}

}  // namespace

void BossControllerv2::Describe(Inspector& inspector) {
  DescribeAttacker(inspector);
  inspector.Field("GameController", GameController);
  inspector.Field("currentBall", currentBall);
  inspector.Field("balls", balls);
  inspector.Field("remainingBalls", remainingBalls);
  inspector.Field("totalBallCount", totalBallCount);
  inspector.Field("heartFinished", heartFinished);
}

void BossControllerv2::OnStart() {
  canFaul = true;
  isHit = false;
  Rotation = transform().rotation();
  if (rg::GameController* level = levelController()) GameController = &level->object();
  Object* stand = world().FindWithTag(kStandTag);
  balls = stand ? stand->child(kStandHolderChild) : nullptr;
  remainingBalls = kShots;
  totalBallCount = kShots;
  HandleBallStandPositions();
}

// The four places are read from the stand's balls; a stand that lacks them is reported and
// its missing places fall on the stand itself, so that no shot reads past the stand.
void BossControllerv2::HandleBallStandPositions() {
  const std::vector<Object*> placed = StandBalls();
  if (static_cast<int>(placed.size()) != kStandPlaces)
    Log::Error("the ball stand must hold four balls under its child 2");
  const Vec3 fallback = balls ? balls->transform().position() : transform().position();
  for (int k = 0; k < kStandPlaces; ++k)
    ballStandPositions[static_cast<size_t>(k)] =
        k < static_cast<int>(placed.size()) ? placed[static_cast<size_t>(k)]->transform().position()
                                            : fallback;
}

// Balls already marked for destruction are skipped, so the count is right even just after
// HandleBallStand or InitializeBallStand has destroyed some.
std::vector<Object*> BossControllerv2::StandBalls() const {
  std::vector<Object*> placed;
  if (!balls) return placed;
  for (int k = 0; k < balls->childCount(); ++k)
    if (Object* child = balls->child(k); !child->IsDestroyPending()) placed.push_back(child);
  return placed;
}

// Shots are held in the left hand and the dunk ball in the right, so the dunk ball gives false.
// The test of lefthand keeps a ball without a parent from matching an unset hand.
bool BossControllerv2::HoldsBallForShot(const Object& held) const {
  return lefthand && held.parent() == lefthand.get();
}

void BossControllerv2::ShotReleased() {
  --remainingBalls;
}

BallController* BossControllerv2::currentBallController() const {
  return currentBall ? currentBall->GetComponent<BallController>() : nullptr;
}

void BossControllerv2::Play() {
  StopRoutine(MovementRoutine);
  MovementRoutine = StartRoutine(BossShootingAndDunk());
}

// The front ball of the stand is destroyed and a new one made in the hand, so a full stand loses
// one per call. Both references are set because the squad looks at ball while this class works
// through currentBall.
void BossControllerv2::TakeBall(Ref<Object> holdingHand, Vec3 localPosition) {
  HandleBallStand();
  Object& taken = world().Instantiate(ballTemplate, holdingHand.get());
  taken.transform().SetLocalPosition(localPosition);
  taken.transform().SetLocalScale(Vec3(kHeldBallScale));
  currentBall = &taken;
  ball = &taken;
  if (BallController* held = currentBallController()) held->ballHander = &object();
}

Routine BossControllerv2::BossShootingAndDunk() {
  // Fixed here because remainingBalls falls with ShotReleased while the loop runs. With 3 left, i
  // takes 0, 1 and 2, at 0.8 + 0.8 + 1.8 + 1.1 = 4.5 seconds a shot; testing i against the falling
  // count would end the series after two.
  totalBallCount = remainingBalls;
  for (int i = 0;; ++i) {
    if (Animator* anim = animator()) anim->SetBool("RightTurn", true);
    co_await WaitSeconds(kTurnSeconds);
    // Tested after the turn, so the last pass makes the turn alone and leads into taking the dunk
    // ball.
    if (i >= totalBallCount) break;
    TakeBall(lefthand, kShotHold);
    if (Animator* anim = animator()) {
      anim->SetBool("LeftTurn", true);
      anim->SetBool("RightTurn", false);
    }
    co_await WaitSeconds(kAimSeconds);
    if (Animator* anim = animator()) anim->SetBool("Shoot", true);
    if (BallController* shot = currentBallController()) shot->BossShooting(object());
    co_await WaitSeconds(kShootSeconds);
    if (Animator* anim = animator()) {
      anim->SetBool("Shoot", false);
      anim->SetBool("LeftTurn", false);
    }
    co_await WaitSeconds(kRecoverSeconds);
  }
  TakeBall(righthand, kDunkHold);
  if (Animator* anim = animator()) {
    anim->SetBool("LeftTurn", true);
    anim->SetBool("RightTurn", false);
  }
  co_await WaitSeconds(kDunkBallSeconds);
  DunkMovementRoutine = StartRoutine(BossDunking(currentBall));
  // From here a touch is no foul, and HandleBossVersion2 takes it as a block only once isShooting
  // is set, which BossDunking does at the jump.
  canFaul = false;
}

Routine BossControllerv2::BossDunking(Ref<Object> /*dunkBall*/) {
  if (Animator* anim = animator()) anim->SetBool("Run", true);
  animation = tween::MoveAxis(object(), 0, kRunEndX, kRunSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kRunSeconds);

  if (Animator* anim = animator()) anim->SetBool("Dunk", true);
  animation =
      tween::Jump(object(), kJumpTarget, kJumpHeight, 1, kJumpSeconds).SetEase(Ease::Linear);
  canFaul = false;
  if (BallController* dunk = currentBallController()) dunk->isShooting = true;
  if (EnemiesController* enemies = squad()) enemies->RunOtherEnemies();
  co_await WaitSeconds(kJumpSeconds);

  rg::GameController* level = levelController();
  if (level && level->DunkSound) level->DunkSound->Play();
  // The ball leaves the hand before its move, so that it does not follow the body, which goes limp
  // next. From here animation holds the ball's move, and a Kill stops that instead of the jump.
  if (currentBall) {
    currentBall->SetParent(nullptr);
    animation = tween::Move(*currentBall, kRimPoint, kBallToRimSeconds).SetEase(Ease::Linear);
  }
  GoLimp();
  if (Animator* anim = animator()) anim->SetTrigger("Reset");
  co_await WaitSeconds(kBallToRimSeconds);

  if (BallController* dunk = currentBallController()) {
    dunk->ReleaseFromHand();
    dunk->isScore = true;
  }
  if ((level = levelController())) {
    level->Basket();
    level->GameOver("Boss Dunked");
  }
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

void BossControllerv2::HandleBallStand() {
  const std::vector<Object*> placed = StandBalls();
  if (placed.empty()) return;
  placed.front()->Destroy();
  // With four balls, the first is destroyed and the others slide from places 1, 2 and 3 to 0, 1
  // and 2, so the next one taken is again at the front.
  for (size_t k = 1; k < placed.size() && k <= ballStandPositions.size(); ++k) {
    tween::Move(*placed[k], ballStandPositions[k - 1], kStandShiftSeconds);
    tween::Rotate(*placed[k], kStandBallEuler, kStandShiftSeconds);
  }
}

void BossControllerv2::InitializeBallStand(int standBallCount) {
  if (!balls) return;
  for (Object* placed : StandBalls()) placed->Destroy();
  // One more than the shots left, for the dunk: 2 shots left give 3 balls, 0 give 1. The clamp
  // keeps k inside ballStandPositions.
  const int count = std::clamp(standBallCount + 1, 0, kStandPlaces);
  for (int k = 0; k < count; ++k) {
    Object& placed = world().Instantiate(ballTemplate, ballStandPositions[static_cast<size_t>(k)],
                                         Quat(1, 0, 0, 0));
    placed.SetParent(balls.get(), true);
    placed.transform().SetLocalScale(Vec3(kStandBallScale));
  }
}

void BossControllerv2::OnFrame() {
  const rg::GameController* level = levelController();
  if (!heartFinished && level && RemoteVariables::values().activateHeartCounter &&
      level->heartCount >= kHeartsToLose)
    Freeze();
}

void BossControllerv2::Freeze() {
  StopRoutine(MovementRoutine);
  StopRoutine(DunkMovementRoutine);
  animation.Kill();
  if (Animator* anim = animator()) {
    anim->SetTrigger("Reset");
    for (const char* pose : kPoseBools) anim->SetBool(pose, false);
  }
  // Makes OnFrame call this once; otherwise the Reset trigger would be set again on each frame.
  heartFinished = true;
}

void BossControllerv2::OnContactStart(const Contact& contact) {
  HandleBossVersion2(contact);
}

void BossControllerv2::HandleBossVersion2(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  // The first foul or block sets isHit and ResetPosition clears it, so further contacts from the
  // same fall are ignored.
  if (!defender || isHit) return;
  if (canFaul) {
    Foul(*defender);
    return;
  }
  const BallController* dunk = currentBallController();
  if (dunk && !dunk->isBlocked && dunk->isShooting) BodyBlock(*defender);
}

// canFaul stays true, which lets the squad's foul reset pick him up: ResetMovement, the wait,
// ResetPosition, then Play with remainingBalls shots. A ball whose release was not yet counted by
// ShotReleased is therefore given back.
void BossControllerv2::Foul(PlayerController& defender) {
  defender.isHit = true;
  isHit = true;
  SetDefenderConstraints(defender, kDefenderKnockedDown);
  GoLimp();
  if (BallController* held = currentBallController()) {
    held->ReleaseFromHand();
    held->StopShooting();
  }
  if (rg::GameController* level = levelController()) {
    level->Faul();
    level->canDraw = false;
  }
  if (EnemiesController* enemies = squad()) enemies->FoulHappened();
  InitializeBallStand(remainingBalls);
  StopRoutine(MovementRoutine);
}

void BossControllerv2::BodyBlock(PlayerController& defender) {
  defender.Blocked();
  defender.isHit = true;
  if (defender.isFever) StartFeverModeBlockEffect();
  isHit = true;
  SetDefenderConstraints(defender, kDefenderKnockedDown);
  if (BallController* dunk = currentBallController()) {
    dunk->isBlocked = true;
    dunk->ReleaseFromHand();
  }
  DunkerBlocked();
}

// Both routines must stop, or a blocked dunk would still go on to Basket and GameOver. An empty
// stand marks the dunk ball: each TakeBall removes one, so 3 shots and the dunk use up four.
void BossControllerv2::DunkerBlocked() {
  GoLimp();
  StopRoutine(MovementRoutine);
  animation.Kill();
  StopRoutine(DunkMovementRoutine);
  // The win is started once, whichever of the ball and the body reported the block.
  if (StandBalls().empty() && !winStarted_) {
    winStarted_ = true;
    StartRoutine(DelayedLevelFinish());
  }
  ReplaceLayerChange(layers::kRagdollDown, LayerFixSeconds());
}

Routine BossControllerv2::DelayedLevelFinish() {
  co_await WaitSeconds(kWinSeconds);
  ProgressStore& progress = Progress(world());
  progress.SetInt(keys::kCurrentBossIndex, progress.GetInt(keys::kCurrentBossIndex) + 1);
  if (rg::GameController* level = levelController()) level->LevelCompleted();
}

void BossControllerv2::ResetMovement() {
  if (Animator* anim = animator()) {
    anim->SetTrigger("Reset");
    for (const char* pose : kPoseBools) anim->SetBool(pose, false);
  }
  StopRoutine(DunkMovementRoutine);
  StopRoutine(MovementRoutine);
  animation.Kill();
}

// No ball is put back in the hand here: Foul has refilled the stand, and the next Play takes from
// it.
void BossControllerv2::ResetPosition() {
  transform().SetPositionAndRotation(Position, Rotation);
  canFaul = true;
  isHit = false;
  PinToAnimation();
  ReplaceLayerChange(layers::kRagdollInPlay, 0);
  if (BallController* dropped = currentBallController()) {
    dropped->isBlocked = false;
    dropped->isShooting = false;
  }
}

void BossControllerv2::StartFeverModeBlockEffect() {
  if (currentBall) StartBlockEffect(blockBallEffect, *currentBall);
}

}  // namespace rg
