#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class MeshRenderer;

// A see-through wall round the court: it flashes to `collisionOpacity` when the defender
// bumps into it and fades back to invisible over 0.75 s. Bumps during a fade are ignored.
class WallController : public Component {
 public:
  std::string_view TypeName() const override { return "WallController"; }
  void Describe(Inspector& inspector) override;

  static constexpr float kFadeSeconds = 0.75f;

  Ref<MeshRenderer> meshRenderer;
  bool fading = false;
  // Scene data: the opacity shown at the moment of the bump.
  float collisionOpacity = 0.5f;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;

  // Moves "_Opacity" linearly from its current value to `endValue` over `duration` s of game time.
  Routine ChangeFade(float endValue, float duration);
};

}  // namespace rg
