/*
 * Lobs balls at the rim on a timer and completes the level once the configured number of cycles is
 * done. The first frame on which the game has started launches one firing coroutine; its cycles
 * pull a rack ball in, spawn a new ball and start a separate flight coroutine for it. The shots
 * are BallControllers, so a defender's touch is handled there and the flight coroutine only reads
 * `isBlocked` afterwards. `counter` links the firing loop to the frame update, which starts the
 * delayed finish.
 */
#include "opponents/BallMachineController.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "match/GameController.h"
#include "opponents/BallController.h"
#include "opponents/RimPoint.h"
#include "state/CosmeticItems.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr int kMuzzleChild = 1;
constexpr int kIntakeChild = 2;
constexpr int kRackChild = 3;
constexpr int kExitChild = 4;

// Two ball skins are modelled turned and fly the wrong way round without their own rotation.
struct ShotTurn {
  int skin;
  Vec3 euler;
};
constexpr ShotTurn kShotTurns[] = {{10, {-90, -250, -75}}, {7, {-90, -250, 0}}};

// A missing child falls back to the machine's own position, so the cycle still runs on an
// incomplete model.
Vec3 WorldPositionOf(const Object& machine, int child) {
  const Object* part = machine.child(child);
  return part ? part->transform().position() : machine.transform().position();
}

}  // namespace

void BallMachineController::Describe(Inspector& inspector) {
  inspector.Field("shoot", shoot);
  inspector.Field("counter", counter);
  inspector.Field("levelFinished", levelFinished);
  inspector.Field("ballCount", ballCount);
  inspector.Operation("StopShooting", [this] { StopShooting(); });
}

int BallMachineController::ShotCount() {
  return std::max(RemoteVariables::values().ballMachineBallCount, 0);
}

void BallMachineController::OnStart() {
  balls = object().child(kRackChild);
  gameController = FindComponentWithTag<rg::GameController>(world(), rg::GameController::kTag);
  counter = 0;
  ballCount = balls ? balls->childCount() : 0;
  levelFinished = false;
  HandleInitialBallsTarvix();
}

void BallMachineController::HandleInitialBallsTarvix() {
  if (!balls) return;
  // Runs from the back, so the indices still to visit stay valid and the front balls, which are
  // pulled in first, are kept. With 10 balls and a count of 7, children 9, 8 and 7 go.
  for (int i = ballCount - 1; i >= ShotCount(); --i)
    if (Object* surplus = balls->child(i)) surplus->Destroy();
}

void BallMachineController::OnFrame() {
  if (!shoot && gameController && gameController->isGameStarted) {
    // `shoot` lets the loop start once. With a count of 0 the loop fires nothing and the test
    // below starts the finish in this same frame.
    shooting = StartRoutine(HandleShoot());
    shoot = true;
  }
  // Only a machine that has started firing finishes, and only once.
  if (shoot && counter >= ShotCount() && !finishStarted_) {
    finishStarted_ = true;
    StartRoutine(DelayedLevelFinish());
  }
  KeepRackBallsDown();
}

void BallMachineController::KeepRackBallsDown() {
  if (!balls) return;
  for (int i = 0; i < balls->childCount(); ++i) {
    auto* body = balls->child(i)->GetComponent<RigidBody>();
    if (!body || body->isKinematic()) continue;
    const Vec3 velocity = body->velocity();
    // Only upward speed is cut: (1, 2, 0) becomes (1, 0, 0), while falling and sideways motion
    // stay.
    if (velocity.y > 0) body->SetVelocity(Vec3(velocity.x, 0, velocity.z));
  }
}

Routine BallMachineController::HandleShoot() {
  const int shots = ShotCount();
  for (int i = 0; i < shots; ++i) {
    // A rack emptier than the count is taken as far as it goes; the shots go on.
    PullFrontRackBall();
    co_await WaitSeconds(kNewBallSeconds);
    Object& shot = world().Instantiate(ball);
    // BallController turns a skin only for a ball with a `ballHander`; none is set here, so the
    // machine applies the turn itself.
    SetBallRotation(shot);
    shot.transform().SetPosition(WorldPositionOf(object(), kMuzzleChild));
    shot.transform().SetLocalScale(Vec3(kShotBallScale));
    tween::Move(shot, WorldPositionOf(object(), kExitChild), kToExitSeconds);
    // Solid, the ball reports a touch to OnContactStart, which kills the flight; the trigger
    // handler leaves `shooting` running.
    if (auto* collider = shot.GetComponent<SphereCollider>()) collider->SetTrigger(false);
    Shoot(shot);
    co_await WaitSeconds(kCycleRestSeconds);
    // Rises 1.75 s after the ball appeared, while that ball is still flying: it reaches the rim
    // after 1.1 + 1.8 = 2.9 s. The next ball appears after 1.75 + 1.25 = 3 s, so flights do not
    // overlap.
    ++counter;
  }
}

void BallMachineController::PullFrontRackBall() {
  Object* front = balls ? balls->child(0) : nullptr;
  if (!front) return;
  // Leaving the rack makes the next ball child 0 for the following cycle.
  front->SetParent(nullptr);
  if (auto* body = front->GetComponent<RigidBody>()) body->SetKinematic(true);
  Ref<Object> pulled = front;
  Ref<BallMachineController> machine = this;
  tween::Move(*front, WorldPositionOf(object(), kIntakeChild), kIntakeSeconds)
      .OnComplete([machine, pulled] {
        if (machine && pulled) machine->HandleBallTargetFinish(*pulled);
      });
}

void BallMachineController::HandleBallTargetFinish(Object& child) {
  if (auto* renderer = child.GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = child.GetComponent<SphereCollider>()) collider->SetEnabled(false);
}

void BallMachineController::Shoot(Object& ballObject) {
  shootRoutine = StartRoutine(ShootingAnimation(&ballObject));
}

Routine BallMachineController::ShootingAnimation(Ref<Object> ballObject) {
  co_await WaitSeconds(kFlightWaitSeconds);
  auto* shot = ballObject ? ballObject->GetComponent<BallController>() : nullptr;
  if (!shot) co_return;
  // From here InPlay() holds, so a block counts only once the wait is over.
  shot->isShooting = true;
  if (shot->sphereCollider) shot->sphereCollider->SetTrigger(false);
  const float arc = world().random().Range(kLowestArc, kHighestArc);
  // Stored in the ball's own handle so that its contact handler can kill the flight.
  shot->shooting =
      tween::Jump(*ballObject, kRimPoint, arc, 1, kFlightSeconds).SetEase(Ease::Linear);
  co_await WaitSeconds(kFlightSeconds);
  if (!ballObject) co_return;
  if (shot->rb) shot->rb->SetKinematic(false);
  // A block does not stop this coroutine, so the flag decides here whether the shot scores.
  if (!shot->isBlocked) {
    if (gameController) gameController->Basket();
    shot->isScore = true;
  }
}

void BallMachineController::SetBallRotation(Object& shot) {
  const int skin = SelectedItem(Progress(world()), keys::kBalls);
  for (const ShotTurn& turn : kShotTurns)
    if (turn.skin == skin) shot.transform().SetLocalEulerAngles(turn.euler);
}

Routine BallMachineController::DelayedLevelFinish() {
  // The last ball reaches the rim 2.9 - 1.75 = 1.15 s into this wait, so its basket is counted
  // before the level completes.
  co_await WaitSeconds(kFinishSeconds);
  if (gameController) gameController->LevelCompleted();
  levelFinished = true;
}

void BallMachineController::StopShooting() {
  // Ends only the firing loop: a ball already passed to Shoot still flies and can score, and
  // `counter` stops rising.
  StopRoutine(shooting);
}

}  // namespace rg
