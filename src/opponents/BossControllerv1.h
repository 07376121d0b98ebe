#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "opponents/HandDunker.h"

namespace rg {

class PlayerController;
namespace ui {
class Image;
}

// The boss of a boss level with a health count (the group form, "Use Single Boss" off): he
// runs in and drifts at the basket in one long, slow jump. His ball cannot be blocked; the
// defender must hit his body "Boss Health" times while he is in the air, one hit per swipe.
// Every hit but the last throws the defender back; the last knocks him out and wins the level.
// If he lands his jump with health left the level is lost ("Boss Didn't Die").
//
// The health display is scene data: `healthBar` above his head, whose `fill` image shrinks by
// one share per hit.
class BossControllerv1 : public HandDunker {
 public:
  std::string_view TypeName() const override { return "BossControllerv1"; }
  void Describe(Inspector& inspector) override;
  AttackerKind kind() const override { return AttackerKind::BossV1; }
  bool TakesHitsInTheAir() const override { return !canFaul && !isHit && health > 0; }

  static constexpr float kRunEndX = 4;
  static constexpr float kRunSeconds = 0.5f;
  static constexpr Vec3 kJumpTarget{12.2f, 1.92f, 0.4f};
  static constexpr float kJumpHeight = 2;
  static constexpr float kJumpSeconds = 7.7185f;
  static constexpr float kBallWorldScale = 4;
  static constexpr float kKnockBackX = 50000, kKnockBackY = 70000;
  static constexpr float kWinSeconds = 1.6f;

  // "Boss Health", played as at least 1 so that a boss level always ends.
  static int StartingHealth();

  Template hitEffect;
  int health = 1;
  Ref<Object> healthBar;
  Ref<ui::Image> fill;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  Routine PlayerMovement() override;
  void HandleFail();
  Routine DelayedLevelCompleted();

 private:
  void Hit(PlayerController& defender, const Contact& contact);
  void KnockOut(PlayerController& defender);
};

}  // namespace rg
