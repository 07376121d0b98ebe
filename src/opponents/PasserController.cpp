/*
 * Creates a new ball for each pass, holds it in the hand through the wind-up and then sends it
 * towards the front enemy. Pass only starts the PassBall routine, which does the rest in order:
 * create, name the receiver, fit to the hand, animate, wait, release. The fields `ball`, x, y and
 * z describe the latest pass only.
 */
#include "opponents/PasserController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "opponents/AlleyOopDunker.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"

namespace rg {

void PasserController::Describe(Inspector& inspector) {
  inspector.Field("hand", hand);
  inspector.Field("ball", ball);
  inspector.Field("enemies", enemies);
  inspector.Field("x", x);
  inspector.Field("y", y);
  inspector.Field("z", z);
  inspector.Operation("Pass", [this] { Pass(); });
}

void PasserController::OnStart() {
  enemies = world().FindWithTag(EnemiesController::kTag);
}

void PasserController::Pass() {
  StartRoutine(PassBall());
}

Routine PasserController::PassBall() {
  if (!hand || !ballObject.build) co_return;
  const Transform& grip = hand->transform();
  Object& newBall = world().Instantiate(ballObject, grip.position(), grip.rotation());
  ball = &newBall;
  // The routine keeps its own reference because another Pass during the wind-up would point `ball`
  // at a newer one.
  Ref<Object> thrown = &newBall;
  Ref<BallController> controller = newBall.GetComponent<BallController>();
  // Only the front dunker is ever played, so he is the one who called for this pass.
  auto* squad = enemies ? enemies->GetComponent<EnemiesController>() : nullptr;
  Object* receiver =
      squad && !squad->allEnemies.empty() ? squad->allEnemies.front().get() : nullptr;
  if (controller && receiver) controller->ballHander = receiver;
  if (Attacker* kind =
          receiver ? FindAttackerKind(*receiver, AttackerKind::AlleyOopDunker) : nullptr)
    static_cast<AlleyOopDunker*>(kind)->ReceivePass(newBall);

  // The hand becomes the parent before the factors are taken, so that they can allow for its
  // scale, and so that kBallInHand below is measured from the hand.
  newBall.SetParent(hand.get());
  const Vec3 factors = Attacker::ScaleFactorsFor(newBall, kBallWorldScale);
  x = factors.x;
  y = factors.y;
  z = factors.z;
  newBall.transform().SetLocalScale(newBall.transform().localScale() * factors);
  newBall.transform().SetLocalPosition(kBallInHand);
  Object* model = object().child(2);
  if (Animator* anim = model ? model->GetComponent<Animator>() : nullptr) anim->SetTrigger("Pass");
  co_await WaitSeconds(kWindUpSeconds);

  // Half a second has passed and the ball may have been destroyed meanwhile; the references then
  // test empty and the throw is dropped.
  if (!thrown || !controller) co_return;
  // The target is read from the ball, not from the queue, whose front may have changed during the
  // wait. With no target the ball is still let go from the hand.
  if (Object* target = controller->ballHander.get()) controller->Passing(kPassTarget, *target);
  thrown->SetParent(nullptr);
}

}  // namespace rg
