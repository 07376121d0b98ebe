#pragma once

#include "engine/core/Math.h"
#include "opponents/HandDunker.h"

namespace rg {

class PlayerController;

// The dunker of a normal level: runs at the basket with its ball, leaps and dunks. Touched
// while still running it is a foul; touched in the air it is a block; a dunk nobody stops is
// a basket.
class DunkerController : public HandDunker {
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
  // The held ball's world size on every axis, whatever the hand's scale.
  static constexpr float kBallWorldScale = 3;

  // Swatted out of the air (blocked, not fouled) he tumbles off the play's line, to the court's
  // far side: the runners behind him and the defender coming down do not meet him there. The
  // knock (metres per second: along the court, away from the camera) takes turns through these,
  // so that the dunkers blocked one after another lie apart; a little jitter keeps it natural.
  static constexpr Vec2 kKnocks[] = {{-2.2f, 1.6f}, {2.2f, 2.4f}, {-0.8f, 3.2f}, {0.8f, 1.8f}};
  static constexpr float kKnockJitter = 0.25f;
  static constexpr float kKnockLift = 2;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;
  void DunkerBlocked() override;

  Routine PlayerMovement() override;

 private:
  void Block(PlayerController& defender, const Object* touchingPart);
  void KnockOffTheLine();
};

}  // namespace rg
