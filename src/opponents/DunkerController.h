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

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  Routine PlayerMovement() override;

 private:
  void Block(PlayerController& defender, const Object* touchingPart);
};

}  // namespace rg
