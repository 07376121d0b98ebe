#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace rg {

// The look of a surface: a base colour, named float properties and how it is
// blended. Materials are shared between renderers (a scene's "red jersey" is one
// material); MeshRenderer::OwnMaterial gives a renderer a private copy.
//
// Float properties the renderer reads:
//   "_Opacity"  multiplies the colour's alpha (0 invisible, 1 as the colour says);
//               absent means 1.
//   "_Rim"      strength of the bright fresnel rim that keeps silhouettes readable;
//               absent means the renderer's default.
// The surface is blended (drawn after the solid ones, back to front) when
// `seeThrough` is set or when its alpha times "_Opacity" is below 1, so a wall
// that fades out needs no separate switch.
struct Material {
  static constexpr std::string_view kOpacity = "_Opacity";
  static constexpr std::string_view kRim = "_Rim";

  Material() = default;
  explicit Material(Color color, bool seeThrough = false) : color(color), seeThrough(seeThrough) {}
  static std::shared_ptr<Material> Create(Color color, bool seeThrough = false) {
    return std::make_shared<Material>(color, seeThrough);
  }

  std::string name;
  Color color;
  Color emission{0, 0, 0, 1};  // added on top of the lit colour (rgb)
  bool seeThrough = false;
  bool unlit = false;  // colour as given, no light or shadow

  bool HasFloat(std::string_view property) const;
  // `fallback` when the property was never set.
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);

  // Alpha after "_Opacity".
  float EffectiveAlpha() const { return color.a * GetFloat(kOpacity, 1); }
  bool IsBlended() const { return seeThrough || EffectiveAlpha() < 1; }

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace rg
