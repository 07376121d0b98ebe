/*
 * Gives the attacker kinds their shared handling of the puppet, the collision layer and the held
 * ball. Parts are found through fixed child positions, and a missing one gives null, which the
 * helpers here check. Limp and pinned are opposite states that switch the ragdoll and the body
 * collider together. A kind that starts with a ball calls HoldOwnBall first, because ReturnOwnBall
 * restores the hand and pose recorded there.
 */
#include "opponents/Attacker.h"

#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RagdollController.h"
#include "match/GameController.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"

namespace rg {

void Attacker::DescribeAttacker(Inspector& inspector) {
  inspector.Field("ball", ball);
  inspector.Field("hand", hand);
  inspector.Field("canFaul", canFaul);
  inspector.Field("isHit", isHit);
  inspector.Field("Position", Position);
  // These operations call virtual methods, so each runs the version of the attacker's own kind.
  inspector.Operation("Play", [this] { Play(); });
  inspector.Operation("ResetMovement", [this] { ResetMovement(); });
  inspector.Operation("ResetPosition", [this] { ResetPosition(); });
  inspector.Operation("DunkerBlocked", [this] { DunkerBlocked(); });
}

Object* Attacker::ragdollRoot() const {
  return object().child(kRagdollChild);
}

RagdollController* Attacker::ragdoll() const {
  Object* root = ragdollRoot();
  return root ? root->GetComponent<RagdollController>() : nullptr;
}

Animator* Attacker::animator() const {
  Object* model = object().child(kModelChild);
  return model ? model->GetComponent<Animator>() : nullptr;
}

BoxCollider* Attacker::bodyCollider() const {
  return object().GetComponent<BoxCollider>();
}

GameController* Attacker::levelController() const {
  return FindComponentWithTag<GameController>(world(), GameController::kTag);
}

EnemiesController* Attacker::squad() const {
  Object* parent = object().parent();
  return parent ? parent->GetComponent<EnemiesController>() : nullptr;
}

Vec3 Attacker::ScaleFactorsFor(const Object& ball, float worldSize) {
  const Vec3 scale = ball.transform().lossyScale();
  // Multiplies the local scale: a world size of 0.5 on an axis now at 0.25 gives 2. An axis at 0
  // gets 1, avoiding a division by zero.
  auto factor = [worldSize](float axis) { return axis != 0 ? worldSize / axis : 1.0f; };
  return {factor(scale.x), factor(scale.y), factor(scale.z)};
}

void Attacker::GoLimp() {
  if (auto* puppet = ragdoll()) {
    puppet->SetPinWeight(0);
    puppet->SetMode(RagdollController::Mode::Active);
  }
  if (auto* box = bodyCollider()) box->SetTrigger(true);
}

void Attacker::PinToAnimation() {
  if (auto* puppet = ragdoll()) {
    puppet->SetPinWeight(1);
    puppet->SetMode(RagdollController::Mode::Kinematic);
  }
  if (auto* box = bodyCollider()) box->SetTrigger(false);
}

void Attacker::ChangeLayer(Object& target, int layer) {
  target.SetLayerRecursively(layer);
}

Routine Attacker::DelayedChangeLayer(Ref<Object> target, int layer, float seconds) {
  // The target is tested after the wait, since it may be gone by then.
  if (seconds > 0) co_await WaitSeconds(seconds);
  if (target) ChangeLayer(*target, layer);
}

void Attacker::ReplaceLayerChange(int layer, float seconds) {
  // Without this stop, an older delayed change could fire later and overwrite the newer layer.
  StopRoutine(layerChangeRoutine);
  layerChangeRoutine = StartRoutine(DelayedChangeLayer(ragdollRoot(), layer, seconds));
}

void Attacker::HoldOwnBall(float worldSize) {
  // The ball must already be set and is not checked here.
  hand = ball->parent();
  Transform& held = ball->transform();
  const Vec3 factors = ScaleFactorsFor(*ball, worldSize);
  x = factors.x;
  y = factors.y;
  z = factors.z;
  held.SetLocalScale(held.localScale() * factors);
  if (auto* controller = ball->GetComponent<BallController>()) controller->ballHander = &object();
  // Recorded after the rescale, so a reset restores the corrected size and need not apply the
  // factors again.
  ballPosition = held.localPosition();
  ballRotation = held.localRotation();
  ballScale = held.localScale();
}

void Attacker::ReturnOwnBall() {
  auto* controller = ball ? ball->GetComponent<BallController>() : nullptr;
  if (!controller) return;
  // Without a hand the ball stays where it is, but its flags are still cleared.
  if (hand) controller->HoldIn(*hand, ballPosition, ballRotation, ballScale);
  controller->isBlocked = false;
  controller->isShooting = false;
}

}  // namespace rg
