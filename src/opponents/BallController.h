#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace rg {

class GameController;
class Mesh;
class Object;
class PlayerController;
class RigidBody;
class SphereCollider;
struct Material;

// Every attacker's ball. Held, it rides in its owner's hand with a kinematic body and a
// trigger collider; released, it is loose with a solid collider. It wears the selected skin,
// flies shots and passes along fixed arcs, and is blocked once per flight: by the defender's
// touch, or by the blocking pose it asks the defender for when it comes near.
class BallController : public Component {
 public:
  // Every ball of a level carries it, so that the shop can re-dress them all.
  static constexpr std::string_view kTag = "Ball";
  std::string_view TypeName() const override { return "BallController"; }
  void Describe(Inspector& inspector) override;

  // The attacker that owns the ball (written by the owner at its start).
  Ref<Object> ballHander;
  TweenHandle shooting;
  TweenHandle passing;
  bool isBlocked = false;
  bool isShooting = false;
  bool isScore = false;
  RoutineHandle shootingRoutine;
  RoutineHandle PassingRoutine;
  Ref<Object> GameController;
  Ref<rg::GameController> gameControllerScript;
  Ref<RigidBody> rb;
  Ref<SphereCollider> sphereCollider;
  // Scene data: one mesh and one material set (its slots, by sub-mesh) per ball skin.
  std::vector<std::shared_ptr<const Mesh>> ballMeshes;
  std::vector<std::vector<std::shared_ptr<Material>>> ballMaterials;
  Template blockBallEffect;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnContactStart(const Contact& contact) override;
  void OnTriggerStart(const Contact& contact) override;

  // A block's push on the loose ball: one force of `newtons` away from the touching part of the
  // defender (away from his body when that part is inside the ball).
  void SwatAway(const Object* part, const PlayerController& defender, float newtons);
  static constexpr float kInHandPush = 500;  // a block of the ball still in its owner's hands

  // A selection outside the skins wears skin 0, so one bad saved value still shows a ball.
  void ChangeBalls(int selection);
  void Shooting(Object& player);
  Routine ShootingAnimation(Ref<Object> player);
  void BossShooting(Object& player);
  Routine BossShootingAnimation(Ref<Object> player);
  void Passing(Vec3 target, Object& TargetPlayer);
  Routine PassingAnimator(Vec3 target, Ref<Object> TargetPlayer);
  void StopShooting();
  void StartFeverModeBlockEffect();

  // Owners hand the ball over with these: loose (no parent, solid, dynamic) or back in a hand
  // at a local pose (kinematic, trigger).
  void ReleaseFromHand();
  void HoldIn(Object& holder, Vec3 localPosition, Quat localRotation, Vec3 localScale);

 private:
  enum class Shot { Shooter, Boss };
  Routine ShotFlight(Ref<Object> player, Shot shot);
  void StopOwner();
  PlayerController* Defender() const;
  bool InPlay() const { return isShooting && !isBlocked && !isScore; }
};

}  // namespace rg
