/*
 * Drives the defender's ragdoll from swipe to landing, foul, block and reset, together with his
 * cosmetics and fever look. A launch pushes the body and drops the force that holds him upright; a
 * hard enough ground contact, or a reset, brings that force back. The flags for jumping, being hit
 * and lying down decide which of these steps may run, so they have to change together with the
 * forces and constraints. Frame updates handle the fall, the sneakers and the camera hookup, while
 * physics steps move the blocking hand, the fever effect and the camera target. Blocking and fever
 * run as routines that span several frames.
 */
#include "match/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "match/DefenderView.h"
#include "match/GameController.h"
#include "match/LaunchPad.h"
#include "match/LevelKind.h"
#include "match/LevelScreens.h"
#include "state/CosmeticItems.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

// Both sets keep the body in the play's plane and stop physics from turning it, so his lean is
// changed by tweens instead. The tutorial set also pins him along the court.
constexpr int kPlayConstraints = constraints::kFreezePositionZ | constraints::kFreezeRotation;
constexpr int kTutorialConstraints = kPlayConstraints | constraints::kFreezePositionX;

constexpr float kCreepSpeed = 0.5f;         // m/s along the court: below it, a standing creep
constexpr float kStraightUpShare = 0.3f;    // of a launch's direction along the court, at most
constexpr float kHandReachPerStep = 0.05f;  // metres the blocking hand moves per physics step
constexpr float kHandPlaneZ = -0.25f;       // the blocking hand stays in the play's plane

constexpr float kFeverScale = 1.5f;
constexpr float kFeverGrowSeconds = 0.5f;
constexpr float kFeverTransitionSeconds = 2.5f;
constexpr Vec3 kFeverEffectScale{1.5f, 3, 1};  // times the defender's scale (z stays 1)
constexpr int kFeverEffectFadingChildren = 3;

// Activates exactly entry `index` of `variants` (none for -1).
void WearOnly(const std::vector<Ref<Object>>& variants, int index) {
  for (int i = 0; i < static_cast<int>(variants.size()); ++i)
    if (Object* variant = variants[static_cast<size_t>(i)].get()) variant->SetActive(i == index);
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void FadeOut(Object& owner, Object& part) {
  auto* renderer = part.GetComponent<MeshRenderer>();
  if (!renderer) return;
  Material& material = renderer->OwnMaterial();
  Color clear = material.color;
  clear.a = 0;
  Ref<MeshRenderer> fading = renderer;
  // Lasts as long as the wait in FeverModeRoutine, so the part has just turned fully clear when
  // the effect is destroyed. The callback tests its reference before each write, as the renderer
  // may be gone by then.
  tween::ColorValue(owner, material.color, clear, kFeverTransitionSeconds, [fading](Color c) {
    if (fading) fading->OwnMaterial().color = c;
  }).SetEase(Ease::Linear);
}

}  // namespace

void PlayerController::Describe(Inspector& inspector) {
  inspector.Field("initialPosition", initialPosition);
  inspector.Field("blockPosition", blockPosition);
  inspector.Field("isJump", isJump);
  inspector.Field("isBlocking", isBlocking);
  inspector.Field("isHit", isHit);
  inspector.Field("isCameraFollow", isCameraFollow);
  inspector.Field("isFever", isFever);
  inspector.Field("StickedPlayer", StickedPlayer);
  inspector.Field("ball", ball);
  inspector.Field("shoeSelection", shoeSelection);
  inspector.Field("hatSelection", hatSelection);
  inspector.Field("bagSelection", bagSelection);
  inspector.Field("sleeveSelection", sleeveSelection);
  inspector.Field("feverTransitionStarted", feverTransitionStarted);
  if (RigidBody* rb = bodyRigidBody()) inspector.Field("bodyConstraints", rb->constraints());
  for (auto [name, action] :
       std::initializer_list<std::pair<const char*, void (PlayerController::*)()>>{
           {"CollidedWithGround", &PlayerController::CollidedWithGround},
           {"GetUp", &PlayerController::GetUp},
           {"Blocked", &PlayerController::Blocked},
           {"Reset", &PlayerController::Reset},
           {"LevelCompleted", &PlayerController::LevelCompleted},
           {"ActivateFeverMode", &PlayerController::ActivateFeverMode},
       })
    inspector.Operation(name, [this, action = action] { (this->*action)(); });
  // A missing selection counts as 0, which means the first pair for shoes but nothing worn for
  // hats, sleeves and bags.
  for (auto [name, change] :
       std::initializer_list<std::pair<const char*, void (PlayerController::*)(int)>>{
           {"ChangeShoes", &PlayerController::ChangeShoes},
           {"ChangeHat", &PlayerController::ChangeHat},
           {"ChangeSleeve", &PlayerController::ChangeSleeve},
           {"ChangeBag", &PlayerController::ChangeBag},
       })
    inspector.Operation(name, [this, change = change](const Json& args) {
      (this->*change)(args.value("selection", 0));
      return Json();
    });
  inspector.Operation("Jump", [this](const Json& args) {
    const Json direction = args.value("direction", Json::array({0, 0, 0}));
    Jump(Vec3(direction.at(0).get<float>(), direction.at(1).get<float>(), 0));
    return Json();
  });
}

// ---- Layout ----

Object* PlayerController::body() const {
  // Walked anew on each call instead of cached. A missing step gives null, and the lookups built
  // on this one pass that null on, so callers test the result before use.
  Object* ragdoll = object().child(kRagdollChild);
  return ragdoll ? ragdoll->child(kBodyChild) : nullptr;
}

Object* PlayerController::upperBody() const {
  Object* b = body();
  return b ? b->child(kUpperBodyChild) : nullptr;
}

RigidBody* PlayerController::bodyRigidBody() const {
  Object* b = body();
  return b ? b->GetComponent<RigidBody>() : nullptr;
}

ConstantForce* PlayerController::uprightForce() const {
  Object* upper = upperBody();
  return upper ? upper->GetComponent<ConstantForce>() : nullptr;
}

Animator* PlayerController::modelAnimator() const {
  Object* model = object().child(kModelChild);
  return model ? model->GetComponent<Animator>() : nullptr;
}

// ---- Life ----

void PlayerController::OnCreate() {
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
  if (gameController) gameController->canDraw = true;
  isJump = false;
  isFever = false;
  feverTransitionStarted = false;
  if (Object* ragdoll = object().child(kRagdollChild); !ragdollController && ragdoll)
    ragdollController = ragdoll->GetComponent<RagdollController>();
  if (Object* b = body()) {
    // This world pose is the home that Reset returns him to, so it has to be taken before any
    // launch or hit moves the body.
    initialPosition = b->transform().position();
    initialRotation = b->transform().rotation();
  }
}

void PlayerController::OnEnable() {
  // Clearing this makes the next OnFrame check the camera's target once more.
  isCameraFollow = false;
  // On the body from the first frame, so the camera does not start from the feet.
  if (Object* b = body(); b && CameraFollow)
    CameraFollow->transform().SetPosition(b->transform().position());
  if (auto* camera = FindComponentWithName<VirtualCamera>(world(), kVirtualCameraName))
    camera->SetFollow(CameraFollow.get());
  if (auto* view = FindComponentWithName<DefenderView>(world(), kMainCameraName))
    view->SetPlayer(object());
  const ProgressStore& progress = Progress(world());
  // The saved selections go through the same range checks as live changes, so a value that fits no
  // item leaves the current look alone.
  ChangeShoes(SelectedItem(progress, keys::kSneakers));
  ChangeHat(SelectedItem(progress, keys::kHats));
  ChangeSleeve(SelectedItem(progress, keys::kSleeves));
  ChangeBag(SelectedItem(progress, keys::kBags));
  if (world().activeSceneName() == LevelKindName(LevelKind::Tutorial)) return;
  // The object can be enabled again while fever is already on; the buttons must not offer it a
  // second time then.
  if (LevelScreens* screens = FindLevelScreens(world())) {
    if (isFever)
      screens->DeactivateFeverModeButtons();
    else
      screens->ActivateFeverModeButtons();
  }
}

// FallDown sets lyingDown_, which keeps this test from starting a new fall tween on every frame of
// the foul.
void PlayerController::OnFrame() {
  // Knocked down by a foul: the whistle has gone, so he falls instead of standing there.
  if (isHit && !lyingDown_ && gameController && gameController->faulGiven) FallDown();
  PlaceSneakerFeet();
  if (!isCameraFollow) FollowWithCamera();
}

void PlayerController::OnPhysicsStep() {
  if (isBlocking && ball && rightHand) {
    Transform& hand = rightHand->transform();
    const Vec3 toBall = ball->transform().position() - hand.position();
    const float distance = glm::length(toBall);
    Vec3 reached = hand.position();
    // Moves the hand at most 0.05 m toward the ball: at 0.2 m the share is 0.05 / 0.2, a quarter
    // of the way, while at 0.03 m it is 1 and the hand arrives. The distance test avoids a
    // division by zero once the hand is on the ball.
    if (distance > 0) reached += toBall * (std::min(distance, kHandReachPerStep) / distance);
    // Set after the step, so a ball at another depth draws the hand in x and y but never out of
    // the plane.
    reached.z = kHandPlaneZ;
    hand.SetPosition(reached);
  }
  HoldSpotWhileStanding();
  if (feverTransitionStarted && feverParticleObject)
    if (Object* upper = upperBody())
      feverParticleObject->transform().SetPosition(upper->transform().position());
  // Copied here because physics moves the body while the camera follows a separate object; without
  // it the view would stay where OnEnable put it.
  if (CameraFollow)
    if (Object* b = body()) CameraFollow->transform().SetPosition(b->transform().position());
}

// Come down from a launch (nearly) straight up, he keeps his place on the court: the muscles
// settling his legs after the landing would otherwise creep him a little further each time,
// until a runner ran into him. A sideways launch's slide, a tumble or a bump is real movement
// and is left alone.
void PlayerController::HoldSpotWhileStanding() {
  // A creep of 0.3 m/s is zeroed, while 0.5 m/s or more is left to run until it slows below the
  // limit. Only the speed along the court is touched, so falling is not disturbed.
  if (isJump || isHit || lyingDown_ || !launchedStraightUp_) return;
  RigidBody* rb = bodyRigidBody();
  if (rb && std::abs(rb->velocity().x) < kCreepSpeed) rb->SetVelocityAxis(0, 0);
}

void PlayerController::FollowWithCamera() {
  // Marked done even without a camera, so a scene without one logs once.
  isCameraFollow = true;
  auto* camera = FindComponentWithName<VirtualCamera>(world(), kVirtualCameraName);
  if (camera && camera->follow() != CameraFollow.get()) camera->SetFollow(CameraFollow.get());
}

void PlayerController::PlaceSneakerFeet() {
  // The worn pair needs exactly two children, the left shoe first and the right second, to match
  // the order of the feet below. Any other sneaker object is left where it is.
  if (shoeSelection < 0 || shoeSelection >= static_cast<int>(allSneakers.size())) return;
  Object* sneaker = allSneakers[static_cast<size_t>(shoeSelection)].get();
  if (!sneaker || !sneaker->activeSelf() || sneaker->childCount() != 2) return;
  const Ref<Object>* feet[] = {&leftFoot, &rightFoot};
  for (int i = 0; i < 2; ++i)
    if (const Object* foot = feet[i]->get())
      sneaker->child(i)->transform().SetPositionAndRotation(foot->transform().position(),
                                                            foot->transform().rotation());
}

// ---- Launch and landing ----

void PlayerController::Jump(Vec3 direction) {
  RigidBody* rb = bodyRigidBody();
  if (!rb) return;
  Animator* launch = rapper ? rapper->GetComponent<Animator>() : nullptr;
  // Read before LeaveJumper clears StickedPlayer; the force, the constraints and the trigger all
  // depend on it.
  const bool bonus = static_cast<bool>(StickedPlayer);
  const Vec3 force = bonus ? kBonusJumpForce : kJumpForce;
  // Frees movement along the court if the tutorial constraints had pinned it; otherwise the
  // sideways part of the bonus force would have no effect.
  if (bonus) rb->SetConstraints(kPlayConstraints);
  // A direction of (0.6, 0.8) gives 12600 N sideways and 24800 N up, or 18000 N and 32000 N from a
  // jumper. A zero direction adds no force but still counts as a launch.
  rb->AddForce(Vec3(force.x * direction.x, 0, 0));
  rb->AddForce(Vec3(0, force.y * direction.y, 0));
  if (launch) launch->SetTrigger(bonus ? "BonusJump" : "Jumping");
  // The jumper lets go; whatever it does, the bonus is spent with this launch.
  LeaveJumper();
  isJump = true;
  // For a unit direction, a share below 0.3 means within about 17 degrees of vertical.
  // HoldSpotWhileStanding uses this after the landing.
  launchedStraightUp_ = std::abs(direction.x) < kStraightUpShare;
  // GetUp or Reset must give this force back, or he would stay without support after the flight.
  SetUprightForce(Vec3(0));
}

void PlayerController::CollidedWithGround() {
  RigidBody* rb = bodyRigidBody();
  if (!rb || !gameController) return;
  if ((isJump || isHit) && !gameController->faulGiven && rb->velocity().y < kLandingSpeed) GetUp();
}

// The rotation tween and the constraints are applied only after a hit. A plain landing just clears
// isJump and restores the upright force that Jump removed.
void PlayerController::GetUp() {
  if (isHit) {
    isHit = false;
    StandUpRotation();
    const bool tutorial = gameController && gameController->isTutorial;
    SetBodyConstraints(tutorial ? kTutorialConstraints : kPlayConstraints);
  }
  isJump = false;
  SetUprightForce(kUprightForce);
}

// Does nothing when he is on no jumper, so Jump and Reset can both call it freely. The jumper is
// told before the reference is dropped, since that reference is the only way to reach it here.
void PlayerController::LeaveJumper() {
  if (StickedPlayer)
    if (auto* jumper = StickedPlayer->GetComponent<LaunchPad>()) jumper->PlayerJumped();
  StickedPlayer.Reset();
}

void PlayerController::Reset() {
  // Sent home after a foul he stands on the floor, not on the jumper.
  LeaveJumper();
  if (Animator* animator = modelAnimator()) animator->SetTrigger("Reset");
  if (RigidBody* rb = bodyRigidBody()) {
    // A fallen defender is carried home still lying, so that the stand-up below is seen.
    const Object* b = body();
    // Reads lyingDown_, so it must come before the flag is cleared below. With the home rotation
    // set here, the stand-up tween would have nothing left to turn.
    rb->SetPose(initialPosition, lyingDown_ && b ? b->transform().rotation() : initialRotation);
    // Home again at rest: a tumble's speed must not carry over into the next play.
    rb->SetVelocity(Vec3(0));
    rb->SetAngularVelocity(Vec3(0));
  }
  if (gameController) gameController->canDraw = true;
  isHit = false;
  isJump = false;
  lyingDown_ = false;
  launchedStraightUp_ = false;
  StandUpRotation();
  SetBodyConstraints(kPlayConstraints);
  SetUprightForce(kUprightForce);
  // Comes last, so that play restarts with the pose, flags, constraints and upright force already
  // restored.
  if (gameController) gameController->StartAgain();
}

// The upright force goes first, as it would otherwise keep lifting the upper body while the tween
// lays him down. lyingDown_ then holds until Reset.
void PlayerController::FallDown() {
  lyingDown_ = true;
  SetUprightForce(Vec3(0));
  if (Object* b = body())
    tween::LocalRotate(*b, kLyingBodyEuler, kFallSeconds).SetEase(Ease::InQuad);
}

void PlayerController::LevelCompleted() {
  if (Animator* animator = modelAnimator()) animator->SetTrigger("Win");
}

void PlayerController::SetUprightForce(Vec3 force) {
  if (ConstantForce* upright = uprightForce()) upright->force = force;
}

void PlayerController::StandUpRotation() {
  if (Object* b = body())
    tween::LocalRotate(*b, kStandingBodyEuler, kStandUpSeconds).SetEase(Ease::Linear);
}

void PlayerController::SetBodyConstraints(int constraintFlags) {
  if (RigidBody* rb = bodyRigidBody()) rb->SetConstraints(constraintFlags);
}

// ---- Blocking pose ----

void PlayerController::BlockAnimation(Object& basketball) {
  // A further call during a block is ignored, which keeps a second routine from running beside the
  // first and replacing its handle.
  if (isBlocking) return;
  isBlocking = true;
  if (Animator* animator = modelAnimator()) animator->SetTrigger("Block");
  BlockingRoutine = StartRoutine(Blocking(&basketball));
}

// Takes a Ref because the ball may vanish between frames; it is tested again before each read.
// Setting the member ball is what lets OnPhysicsStep pull the hand toward it. The state is tested
// before the first wait, so the pose ends at once if the model is not in its blocking state by
// then.
Routine PlayerController::Blocking(Ref<Object> basketball) {
  Ref<Animator> animator = modelAnimator();
  ball = basketball;
  // The pose lasts as long as the model plays its blocking state.
  while (animator && animator->GetCurrentStateName() == "Blocking") {
    if (basketball) blockPosition = basketball->transform().position();
    co_await NextFrame();
  }
  isBlocking = false;
  ball.Reset();
}

void PlayerController::Blocked() {
  if (auto* controller =
          FindComponentWithName<GameController>(world(), GameController::kObjectName))
    controller->Block();
  // A stopped routine never reaches its own closing lines, so the flag and the ball are cleared
  // here. With isBlocking left set, BlockAnimation would refuse every later block.
  StopRoutine(BlockingRoutine);
  isBlocking = false;
  ball.Reset();
}

// ---- Cosmetics ----

void PlayerController::ChangeShoes(int selection) {
  // Shoes use the selection directly as an index, since there is no barefoot choice as there is
  // for the other items.
  if (selection < 0 || selection >= static_cast<int>(allSneakers.size())) return;
  shoeSelection = selection;
  WearOnly(allSneakers, shoeSelection);
}

void PlayerController::ChangeHat(int selection) {
  // Selection 0 means no hat, and the rest are shifted by one. With three hats, 0 gives -1, 3
  // gives index 2, and 4 is refused, hence the test with > and not >=.
  if (selection < 0 || selection > static_cast<int>(allHats.size())) return;
  hatSelection = selection - 1;
  WearOnly(allHats, hatSelection);
  // The hair under a hat is a separate object, so the two are swapped, and only when both exist;
  // hiding one without the other could leave him bald.
  if (normalHair && hatHair) {
    normalHair->SetActive(hatSelection == -1);
    hatHair->SetActive(hatSelection != -1);
  }
}

void PlayerController::ChangeBag(int selection) {
  // Numbered like the hats: 0 takes the bag off and n wears entry n - 1.
  if (selection < 0 || selection > static_cast<int>(allBags.size())) return;
  bagSelection = selection - 1;
  WearOnly(allBags, bagSelection);
}

void PlayerController::ChangeSleeve(int selection) {
  if (selection < 0 || selection > static_cast<int>(allSleeves.size())) return;
  sleeveSelection = selection - 1;
  WearOnly(allSleeves, sleeveSelection);
  // ShowFeverLook converts only the sleeve worn when fever starts, so one chosen later has to get
  // its monster mesh here.
  if (isFever && sleeveSelection >= 0)
    if (Object* sleeve = allSleeves[static_cast<size_t>(sleeveSelection)].get())
      WearMonsterSleeve(*sleeve, sleeveSelection);
}

void PlayerController::WearMonsterSleeve(Object& sleeve, int index) {
  // The two lists are matched by index. With different lengths the index could point past the end,
  // so the sleeve keeps its normal mesh.
  if (monsterSleeves.size() != allSleeves.size()) return;
  for (MeshRenderer* renderer : sleeve.GetComponentsInChildren<MeshRenderer>(true))
    renderer->mesh = monsterSleeves[static_cast<size_t>(index)];
}

// ---- Fever mode ----

void PlayerController::ActivateFeverMode() {
  if (feverRequested_) return;  // once per scene
  feverRequested_ = true;
  feverModeHandle = StartRoutine(FeverModeRoutine());
}

Routine PlayerController::FeverModeRoutine() {
  // Taken before the growth tween starts, so the effect and the growth are both measured from his
  // normal size. At scale 1 the effect becomes (1.5, 3, 1) and he grows to 1.5.
  const Vec3 scale = transform().localScale();
  // Without a body or an effect template the burst is skipped, but the growth and the new look
  // still follow.
  if (Object* b = body(); b && feverParticle.build) {
    Object& effect =
        world().Instantiate(feverParticle, b->transform().position(), Quat(1, 0, 0, 0));
    effect.transform().SetLocalScale(
        Vec3(scale.x * kFeverEffectScale.x, scale.y * kFeverEffectScale.y, kFeverEffectScale.z));
    feverParticleObject = &effect;
    FadeOut(effect, effect);
    for (int i = 0; i < kFeverEffectFadingChildren; ++i)
      if (Object* part = effect.child(i)) FadeOut(effect, *part);
  }
  if (ragdollController) ragdollController->SetTranslationAnimation(true);
  tween::Scale(object(), scale * kFeverScale, kFeverGrowSeconds).SetEase(Ease::Linear);
  isFever = true;
  // From here until the wait ends, OnPhysicsStep keeps the effect on the upper body. isFever stays
  // set afterwards, as the look outlasts the transition.
  feverTransitionStarted = true;
  ShowFeverLook();
  co_await WaitSeconds(kFeverTransitionSeconds);
  feverTransitionStarted = false;
  if (feverParticleObject) feverParticleObject->Destroy();
  feverParticleObject.Reset();
}

void PlayerController::ShowFeverLook() {
  SetShown(normalPlayerMesh, false);
  SetShown(normalFace, false);
  SetShown(feverPlayerMesh, true);
  SetShown(feverFace, true);
  // The first-run defender wears no sleeve: there is nothing to turn into a monster sleeve.
  for (int i = 0; i < static_cast<int>(allSleeves.size()); ++i) {
    Object* sleeve = allSleeves[static_cast<size_t>(i)].get();
    // WearOnly leaves at most one sleeve active, so the search can stop at the first one found.
    if (sleeve && sleeve->activeSelf()) {
      WearMonsterSleeve(*sleeve, i);
      return;
    }
  }
}

}  // namespace rg
