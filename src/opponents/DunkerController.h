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
  // The held ball's world size on every axis, whatever the hand's scale.
  static constexpr float kBallWorldScale = 3;

  Template blockBallEffect;
  RoutineHandle MovementRoutine;
  TweenHandle animation;
  Ref<BallController> ballController;
  Vec3 ballPosition{0};
  Vec3 ballScale{1};
  Quat ballRotation{1, 0, 0, 0};
  Ref<Object> GameController;
  float x = 1, y = 1, z = 1;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  void Play() override;
  Routine PlayerMovement();
  void DunkerBlocked() override;
  void ResetMovement() override;
  void ResetPosition() override;
  void StartFeverModeBlockEffect();

 private:
  rg::GameController* Level() const;
  void Foul(PlayerController& defender);
  void Block(PlayerController& defender, const Object* touchingPart);
  EnemiesController* Squad() const;
};

}  // namespace rg
