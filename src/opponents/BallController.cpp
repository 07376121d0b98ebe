#include "opponents/BallController.h"

#include <array>
#include <cmath>

#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BlockEffect.h"
#include "opponents/DefenderContact.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "state/CosmeticItems.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// Proximity block: the ball asks for the blocking pose inside this distance of the body,
// and, while the defender stands, only when its right hand is this close on both axes.
constexpr float kNearBodyDistance = 10;
constexpr float kNearHandAxisDistance = 2;

// Pushes of a block by touch (forces over one physics step).
constexpr float kBlockingHandPush = 900;
constexpr float kInFlightPush = 600;

constexpr float kWindUpSeconds = 1.1f;
constexpr float kShotSeconds = 1.8f;
constexpr float kShotHeight = 3;

constexpr float kPassSeconds = 1.8f;
constexpr float kPassHeight = 6.75f;
constexpr float kPassCatchSeconds = 0.91f;
constexpr float kPassLandingHeight = 0.4102025f;
constexpr Vec3 kCaughtBallPosition{-0.05176729f, 0.05337198f, 0.2121496f};

// Three skins are modelled turned; held, they need their own local rotation (degrees).
struct SkinTurn {
  int skin;
  Vec3 heldForShot;  // by a shooter, or a second-form boss in its shooting hand
  Vec3 heldOtherwise;
};
constexpr std::array<SkinTurn, 3> kSkinTurns{{
    {6, {-25, 195, 71}, {-15, 0, 80}},
    {7, {0, 110, 200}, {180, 90, 25}},
    {10, {-170, -90, 300}, {-165, 75, -55}},
}};

bool OwnerHoldsForShot(const Object& owner, const Object& ball) {
  for (const auto& component : owner.components())
    if (auto* kind = ComponentCast<const Attacker>(component.get());
        kind && kind->HoldsBallForShot(ball))
      return true;
  return false;
}

}  // namespace

void BallController::Describe(Inspector& inspector) {
  inspector.Field("ballHander", ballHander);
  inspector.Field("isBlocked", isBlocked);
  inspector.Field("isShooting", isShooting);
  inspector.Field("isScore", isScore);
  inspector.Field("GameController", GameController);
  inspector.Operation("ChangeBalls", [this](const Json& args) {
    ChangeBalls(args.value("selection", 0));
    return Json();
  });
  inspector.Operation("StopShooting", [this] { StopShooting(); });
  inspector.Operation("StartFeverModeBlockEffect", [this] { StartFeverModeBlockEffect(); });
}

// The body and collider are taken at creation, so that an owner's start can already hand the
// ball over whichever of the two starts first.
void BallController::OnCreate() {
  rb = object().GetComponent<RigidBody>();
  sphereCollider = object().GetComponent<SphereCollider>();
}

void BallController::OnStart() {
  isBlocked = false;
  isShooting = false;
  gameControllerScript =
      FindComponentWithTag<rg::GameController>(world(), rg::GameController::kTag);
  GameController = gameControllerScript ? &gameControllerScript->object() : nullptr;
  ChangeBalls(SelectedItem(Progress(world()), keys::kBalls));
}

void BallController::ChangeBalls(int selection) {
  if (ballMeshes.empty() || ballMaterials.size() != ballMeshes.size()) return;
  if (selection < 0 || selection >= static_cast<int>(ballMeshes.size())) selection = 0;
  if (auto* renderer = object().GetComponent<MeshRenderer>()) {
    renderer->mesh = ballMeshes[selection];
    renderer->SetMaterials(ballMaterials[selection]);
  }
  if (!ballHander) return;
  const bool forShot = OwnerHoldsForShot(*ballHander, object());
  for (const SkinTurn& turn : kSkinTurns)
    if (turn.skin == selection)
      transform().SetLocalEulerAngles(forShot ? turn.heldForShot : turn.heldOtherwise);
}

PlayerController* BallController::Defender() const {
  return gameControllerScript ? gameControllerScript->playerController() : nullptr;
}

void BallController::OnFrame() {
  PlayerController* defender = Defender();
  const Object* body = defender ? defender->body() : nullptr;
  if (!body) return;
  const Vec3 here = transform().position();
  if (glm::distance(here, body->transform().position()) >= kNearBodyDistance) return;
  if (!defender->isJump) {
    if (!defender->rightHand) return;
    const Vec3 gap = defender->rightHand->transform().position() - here;
    if (std::abs(gap.x) >= kNearHandAxisDistance || std::abs(gap.y) >= kNearHandAxisDistance)
      return;
  }
  if (gameControllerScript->faulGiven || !InPlay()) return;
  defender->BlockAnimation(object());
}

// A touch of the ball in flight (its collider is solid then).
void BallController::OnContactStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  if (!defender || !InPlay()) return;
  const bool blockingHand = defender->isBlocking && defender->rightHand == contact.other.get();
  if (rb) rb->SetKinematic(false);
  SwatAway(contact.other.get(), *defender, blockingHand ? kBlockingHandPush : kInFlightPush);
  defender->Blocked();
  if (defender->isFever) StartFeverModeBlockEffect();
  shooting.Kill();
  passing.Kill();
  isBlocked = true;
  object().SetParent(nullptr);
}

// A touch of the ball still in its owner's hand (its collider is a trigger then): the ball
// comes loose and the owner's attack ends.
void BallController::OnTriggerStart(const Contact& contact) {
  PlayerController* defender = DefenderOf(contact);
  if (!defender || !InPlay()) return;
  ReleaseFromHand();
  SwatAway(contact.other.get(), *defender, kInHandPush);
  defender->Blocked();
  if (defender->isFever) StartFeverModeBlockEffect();
  isBlocked = true;
  StopOwner();
}

// Along the line from the touching part to the ball. The blocking hand reaches for the ball's
// centre, so a part inside the ball gives no direction of its own: the ball then flies away
// from the defender's body. No push when the ball sits on the body's centre as well.
void BallController::SwatAway(const Object* part, const PlayerController& defender, float newtons) {
  if (!part || !rb) return;
  const Vec3 here = transform().position();
  Vec3 from = part->transform().position();
  const float inside = sphereCollider ? sphereCollider->radius() * transform().lossyScale().x : 0;
  if (glm::distance(here, from) <= inside)
    if (const Object* body = defender.body()) from = body->transform().position();
  rb->AddForce(SafeNormalize(here - from) * newtons);
}

void BallController::StopOwner() {
  if (!ballHander) return;
  for (Attacker* kind : AttackerKindsOf(*ballHander, RemoteVariables::values().useSingleBoss))
    kind->DunkerBlocked();
}

// A loose ball is no longer flown: a pass that is let go falls from where it is.
void BallController::ReleaseFromHand() {
  passing.Kill();
  object().SetParent(nullptr);
  if (sphereCollider) sphereCollider->SetTrigger(false);
  if (rb) rb->SetKinematic(false);
}

void BallController::HoldIn(Object& holder, Vec3 localPosition, Quat localRotation,
                            Vec3 localScale) {
  object().SetParent(&holder, false);
  transform().SetLocalPosition(localPosition);
  transform().SetLocalRotation(localRotation);
  transform().SetLocalScale(localScale);
  if (rb) rb->SetKinematic(true);
  if (sphereCollider) sphereCollider->SetTrigger(true);
}

void BallController::Shooting(Object& player) {
  StopRoutine(shootingRoutine);
  shootingRoutine = StartRoutine(ShootingAnimation(&player));
}

Routine BallController::ShootingAnimation(Ref<Object> player) {
  return ShotFlight(player, Shot::Shooter);
}

void BallController::BossShooting(Object& player) {
  StopRoutine(shootingRoutine);
  shootingRoutine = StartRoutine(BossShootingAnimation(&player));
}

Routine BallController::BossShootingAnimation(Ref<Object> player) {
  return ShotFlight(player, Shot::Boss);
}

Routine BallController::ShotFlight(Ref<Object> player, Shot shot) {
  co_await WaitSeconds(kWindUpSeconds);
  isShooting = true;
  if (shot == Shot::Shooter && player) {
    if (Object* squad = player->parent())
      if (auto* enemies = squad->GetComponent<EnemiesController>()) enemies->RunOtherEnemies();
    if (Attacker* shooter = FindAttackerKind(*player, AttackerKind::Shooter))
      shooter->canFaul = false;
  }
  if (sphereCollider) sphereCollider->SetTrigger(false);
  object().SetParent(nullptr);
  shooting = tween::Jump(object(), kRimPoint, kShotHeight, 1, kShotSeconds).SetEase(Ease::Linear);
  if (shot == Shot::Boss && player)
    if (Attacker* boss = FindAttackerKind(*player, AttackerKind::BossV2)) boss->ShotReleased();
  co_await WaitSeconds(kShotSeconds);
  if (rb) rb->SetKinematic(false);
  if (!isBlocked) {
    if (gameControllerScript) gameControllerScript->Basket();
    isScore = true;
  }
}

void BallController::Passing(Vec3 target, Object& TargetPlayer) {
  StopRoutine(PassingRoutine);
  PassingRoutine = StartRoutine(PassingAnimator(target, &TargetPlayer));
}

// The target is the top of the arc: the landing point mirrors the ball's start beyond it.
Routine BallController::PassingAnimator(Vec3 target, Ref<Object> TargetPlayer) {
  const Vec3 from = transform().position();
  const Vec3 landing{2 * target.x - from.x, kPassLandingHeight, 2 * target.z - from.z};
  passing = tween::Jump(object(), landing, kPassHeight, 1, kPassSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kPassCatchSeconds);
  Attacker* dunker =
      TargetPlayer ? FindAttackerKind(*TargetPlayer, AttackerKind::AlleyOopDunker) : nullptr;
  passing.Kill();
  // A pass the defender got to first is nobody's to catch either.
  if (!dunker || dunker->isHit || isBlocked || !dunker->hand) {
    // Nobody to catch it: it drops where it is instead of finishing the arc.
    if (rb) rb->SetKinematic(false);
    if (sphereCollider) sphereCollider->SetTrigger(false);
    co_return;
  }
  object().SetParent(dunker->hand.get());
  transform().SetLocalPosition(kCaughtBallPosition);
}

void BallController::StopShooting() {
  StopRoutine(shootingRoutine);
  shooting.Kill();
}

void BallController::StartFeverModeBlockEffect() {
  StartBlockEffect(blockBallEffect, object());
}

}  // namespace rg
