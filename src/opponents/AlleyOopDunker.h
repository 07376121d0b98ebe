#pragma once

#include "opponents/DunkerController.h"

namespace rg {

// The attacker of an alley-oop level: he runs in empty-handed, calls for the passer's lob
// halfway through his run, takes off, catches the ball at the top of its arc and dunks it.
// Touched before take-off he is fouled (even with the pass already on its way); touched in the
// air, while the ball is in play, he is blocked.
class AlleyOopDunker : public DunkerController {
 public:
  std::string_view TypeName() const override { return "AlleyOopDunker"; }
  void Describe(Inspector& inspector) override;
  AttackerKind kind() const override { return AttackerKind::AlleyOopDunker; }

  static constexpr float kPassCallSeconds = 0.5f;
  static constexpr Vec3 kTakeOffTarget{12.25f, 3.6f, 0.4f};
  static constexpr float kJumpSeconds = 1.607f;

  Ref<Object> GameControllerObj;
  Ref<Object> Passer;

  void OnStart() override;
  Routine PlayerMovement() override;
  void ResetPosition() override;

  // The passer hands over the ball of this dunker's pass.
  void ReceivePass(Object& passBall);

 private:
  bool HoldsPass() const;
};

}  // namespace rg
