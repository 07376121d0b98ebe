#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Animator;
class BoxCollider;
class EnemiesController;
class GameController;
class Object;
class RagdollController;

// The attacker kinds, in the order the squad handles them when one object carries several.
enum class AttackerKind { Shooter, Dunker, AlleyOopDunker, TrampolinePlayer, BossV2, BossV1 };

// What every attacker kind offers the squad and the ball: it is started with Play, stopped and
// sent home after a foul with ResetMovement and ResetPosition, and keeps the fields the squad
// and the ball read. The squad owns `Position`; `canFaul` is set while the attacker is still
// running in (a touch is a foul and a reset brings it back).
//
// Layout every kind relies on: the root carries the kind and a box collider (the body volume
// the defender touches), root child 1 is the ragdoll root with its RagdollController, root
// child 2 carries the Animator; the parent carries the squad.
class Attacker : public Component {
 public:
  // The attacker's root: child 1 is the ragdoll root, child 2 the animated model.
  static constexpr int kRagdollChild = 1, kModelChild = 2;

  virtual AttackerKind kind() const = 0;

  virtual void Play() = 0;
  virtual void ResetMovement() = 0;
  virtual void ResetPosition() = 0;
  // The defender touched the ball this attacker holds. Kinds that never dunk ignore it.
  virtual void DunkerBlocked() {}
  // The ball sits in the hand this kind shoots from (it is held turned for the throw).
  virtual bool HoldsBallForShot(const Object& /*ball*/) const { return false; }
  // Touching this kind's body in the air is no block: only its ball in flight can be blocked.
  virtual bool BlockedOnlyAtBall() const { return false; }
  // The ball of this attacker's shot has left the hand (a boss counts its shots here).
  virtual void ShotReleased() {}
  // In the air, its body is there to be hit although its ball is out of play.
  virtual bool TakesHitsInTheAir() const { return false; }

  Ref<Object> ball;
  Ref<Object> hand;
  bool canFaul = true;
  bool isHit = false;
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  RoutineHandle layerChangeRoutine;
  // The held ball's pose in the hand, taken at the start (after the rescale) and restored by a
  // reset, and the factors of that rescale.
  Vec3 ballPosition{0};
  Vec3 ballScale{1};
  Quat ballRotation{1, 0, 0, 0};
  float x = 1, y = 1, z = 1;

  // Puts `layer` on `target` and everything below it.
  static void ChangeLayer(Object& target, int layer);
  Routine DelayedChangeLayer(Ref<Object> target, int layer, float seconds);
  // The per-axis factors that bring the ball's world scale to `worldSize`; an axis the ball has
  // no size on keeps its scale.
  static Vec3 ScaleFactorsFor(const Object& ball, float worldSize);

 protected:
  void DescribeAttacker(Inspector& inspector);

  Object* ragdollRoot() const;
  RagdollController* ragdoll() const;
  Animator* animator() const;
  BoxCollider* bodyCollider() const;
  // The level controller (tag "GameController") and the squad this attacker belongs to.
  GameController* levelController() const;
  EnemiesController* squad() const;

  // Limp: pin weight 0 and physics-driven; the body volume stops pushing the defender.
  void GoLimp();
  // Back on the animation: pin weight 1 and kinematic; the body volume solid again.
  void PinToAnimation();
  // Any pending layer change is dropped; a delay of 0 changes the layer at once.
  void ReplaceLayerChange(int layer, float seconds);
  // Kinds created with their ball in the hand: `hand` becomes the ball's parent, the ball is
  // brought to `worldSize` on every axis, its owner is this attacker, and its pose in the hand
  // is kept.
  void HoldOwnBall(float worldSize);
  // The ball back in `hand` at the kept pose, held and out of play.
  void ReturnOwnBall();
};

}  // namespace rg
