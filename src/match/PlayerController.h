#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

class Animator;
class ConstantForce;
class GameController;
class Mesh;
class Object;
class RagdollController;
class RigidBody;

// The defender: a ragdoll whose body the swipe launches with forces. It stands
// up again on landing, holds the blocking pose while a ball is near, reports
// blocks, is put back after a foul, wears the saved cosmetics and plays fever
// mode (a monster look for the rest of the level).
//
// Layout: the root carries this component (tag "Basketball Player Root");
// root child 1 is the ragdoll root with the RagdollController, its child 0 the
// body (main rigid body), the body's child 2 the upper body with the upright
// ConstantForce; root child 2 the animated model with the Animator. Every
// collider of the puppet is on layer 15, tagged "Player".
class PlayerController : public Component {
 public:
  static constexpr std::string_view kRootTag = "Basketball Player Root";
  static constexpr int kRagdollChild = 1, kModelChild = 2;  // of the root
  static constexpr int kBodyChild = 0;                      // of the ragdoll root
  static constexpr int kUpperBodyChild = 2;                 // of the body
  // The scene object carrying the virtual camera that follows the defender.
  static constexpr std::string_view kVirtualCameraName = "Player Follow Camera";
  // The camera that keeps him in sight through the scenery (its DefenderView).
  static constexpr std::string_view kMainCameraName = "Main Camera";

  // Launch forces (newtons, one physics step) per unit of swipe direction.
  static constexpr Vec3 kJumpForce{21000, 31000, 0};
  static constexpr Vec3 kBonusJumpForce{30000, 40000, 0};
  // Keeps the standing body upright; removed for the flight.
  static constexpr Vec3 kUprightForce{0, 300, 0};
  // The body's local rotation when standing (a slight lean toward the play).
  static constexpr Vec3 kStandingBodyEuler{5, 0, 0};
  static constexpr float kStandUpSeconds = 0.5f;
  // A foul throws the defender on his back, away from the runner, until the play restarts.
  static constexpr Vec3 kLyingBodyEuler{-82, 0, 0};
  static constexpr float kFallSeconds = 0.35f;
  // Below this vertical speed (metres per second, downward) a ground contact is a landing.
  static constexpr float kLandingSpeed = -1;

  std::string_view TypeName() const override { return "PlayerController"; }
  void Describe(Inspector& inspector) override;

  Vec3 initialPosition{0};
  Vec3 blockPosition{0};
  Quat initialRotation{1, 0, 0, 0};
  Ref<RagdollController> ragdollController;
  Ref<Object> rapper;
  bool isJump = false;
  bool isBlocking = false;
  bool isHit = false;
  bool isCameraFollow = false;
  bool isFever = false;
  Ref<Object> StickedPlayer;
  RoutineHandle BlockingRoutine;
  RoutineHandle feverModeHandle;
  Ref<Object> rightHand, rightFoot, leftFoot;
  Ref<Object> ball;
  Ref<Object> CameraFollow;
  Ref<GameController> gameController;
  std::vector<Ref<Object>> allSneakers, allHats, allBags, allSleeves;
  int shoeSelection = 0;
  int hatSelection = -1;
  int bagSelection = -1;
  int sleeveSelection = -1;
  Ref<Object> normalPlayerMesh, feverPlayerMesh, normalFace, feverFace;
  Ref<Object> normalHair, hatHair;
  // Fever replacements of the sleeve meshes, index by index with allSleeves.
  std::vector<std::shared_ptr<const Mesh>> monsterSleeves;
  Template feverParticle;
  Ref<Object> feverParticleObject;
  bool feverTransitionStarted = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // `direction` is a unit vector or zero; only x and y are used, in world axes.
  void Jump(Vec3 direction);
  void CollidedWithGround();
  void GetUp();
  void BlockAnimation(Object& ball);
  Routine Blocking(Ref<Object> basketball);
  void Blocked();
  void Reset();
  // Lying down after a foul, from the fall until the reset stands him up at home.
  bool isLyingDown() const { return lyingDown_; }
  void LevelCompleted();
  void ChangeShoes(int selection);
  void ChangeHat(int selection);
  void ChangeSleeve(int selection);
  void ChangeBag(int selection);
  void ActivateFeverMode();
  Routine FeverModeRoutine();

  // The layout's parts (none when the layout is broken).
  Object* body() const;       // root child 1, child 0
  Object* upperBody() const;  // the body's child 2
  RigidBody* bodyRigidBody() const;
  ConstantForce* uprightForce() const;
  Animator* modelAnimator() const;  // root child 2

 private:
  // Off the jumper (if on one): it is told, and the bonus launch is gone.
  void LeaveJumper();
  void SetUprightForce(Vec3 force);
  void StandUpRotation();
  void FallDown();
  void SetBodyConstraints(int constraintFlags);
  void FollowWithCamera();
  void PlaceSneakerFeet();
  void WearMonsterSleeve(Object& sleeve, int index);
  void ShowFeverLook();
  void HoldSpotWhileStanding();

  bool feverRequested_ = false;
  bool lyingDown_ = false;
  // The last launch went (nearly) straight up (none yet, or none since a reset: no).
  bool launchedStraightUp_ = false;
};

}  // namespace rg
