#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "opponents/Attacker.h"

namespace rg {

class BallController;
class EnemiesController;
class GameController;
class PlayerController;

// The dunker of a normal level: runs at the basket with its ball, leaps and dunks. Touched
// while still running it is a foul; touched in the air it is a block; a dunk nobody stops is
// a basket.
class DunkerController : public Attacker {
 public:
  std::string_view TypeName() const override { return "DunkerController"; }
  void Describe(Inspector& inspector) override;
  AttackerKind kind() const override { return AttackerKind::Dunker; }

  // The path of every dunk (arena coordinates).
  static constexpr float kRunEndX = 8;
  static constexpr Vec3 kTakeOffTarget{12.85f, 3.59f, 0.2f};
  static constexpr float kRunSeconds = 1;
  static constexpr float kJumpSeconds = 1.7f;
  static constexpr float kJumpHeight = 2.5f;
  static constexpr float kBallToRimSeconds = 0.05f;

  Template blockBallEffect;
  RoutineHandle MovementRoutine;
  TweenHandle animation;
  Ref<BallController> ballController;
  Ref<Object> GameController;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  void Play() override;
  virtual Routine PlayerMovement();
  void DunkerBlocked() override;
  void ResetMovement() override;
  void ResetPosition() override;
  void StartFeverModeBlockEffect();

 protected:
  // The steps every dunking kind's run shares: the fields every kind keeps at its first start,
  // the leap that commits it (it can no longer be fouled, its ball is in play, the queue moves
  // up), the ball put through the ring, and the basket it scores.
  void StartInPlay();
  void TakeOff(Vec3 target, float height, float seconds);
  void BallToRim();
  void ScoreDunk();
  // Limp where it is, its tween dropped, out of the defender's way after the fix time.
  void FallOutOfPlay();
  // Back in its queue place, pinned to the animation and in play; the ball is the kind's own
  // business.
  void ReturnToSlot();
  rg::GameController* Level() const;
  EnemiesController* Squad() const;

 private:
  void Foul(PlayerController& defender);
  void Block(PlayerController& defender);
};

}  // namespace rg
