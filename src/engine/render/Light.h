#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {

// The sun: a directional light shining along its object's forward (+z)
// axis, plus the scene's hemispheric ambient light (sky colour from above,
// ground colour from below). The first active one found lights the scene.
class Light : public Copyable<Light> {
 public:
  std::string_view TypeName() const override { return "Light"; }

  Color color{1.0f, 0.97f, 0.92f, 1};
  float intensity = 1.0f;
  Color ambientSky{0.62f, 0.70f, 0.82f, 1};
  Color ambientGround{0.42f, 0.38f, 0.35f, 1};
  bool castShadows = true;
  float shadowStrength = 0.55f;  // 0: no darkening, 1: shadowed parts get ambient only
};

}  // namespace rg
