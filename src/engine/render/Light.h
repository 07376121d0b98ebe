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

  // Sun and ambient add up to a little over 1 on surfaces facing both, so
  // colours read as given in the light and only slightly deeper in shadow.
  Color color{1.0f, 0.97f, 0.92f, 1};
  float intensity = 0.62f;
  Color ambientSky{0.52f, 0.56f, 0.64f, 1};
  Color ambientGround{0.32f, 0.29f, 0.27f, 1};
  bool castShadows = true;
  float shadowStrength = 0.55f;  // 0: no darkening, 1: shadowed parts get ambient only
};

}  // namespace rg
