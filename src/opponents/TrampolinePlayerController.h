#pragma once

#include "opponents/DunkerController.h"

namespace rg {

// The attacker of a trampoline level: a short run, a low hop onto the trampoline and a long,
// high bounce that dunks from above the rim. It can be fouled until it leaves the trampoline;
// in every other way it is a dunker.
class TrampolinePlayerController : public DunkerController {
 public:
  std::string_view TypeName() const override { return "TrampolinePlayerController"; }
  AttackerKind kind() const override { return AttackerKind::TrampolinePlayer; }

  // The path (arena coordinates): the trampoline's bed is where the hop lands.
  static constexpr float kRunEndX = 2.5f;
  static constexpr float kRunSeconds = 0.75f;
  static constexpr Vec3 kTrampolineBed{5.6f, 0.7f, 0.25f};
  static constexpr float kHopHeight = 1;
  static constexpr float kHopSeconds = 0.5f;
  static constexpr Vec3 kBounceTarget{12, 3.59f, 0.49f};
  static constexpr float kBounceHeight = 5;
  static constexpr float kBounceSeconds = 2.25f;

  Routine PlayerMovement() override;
};

}  // namespace rg
