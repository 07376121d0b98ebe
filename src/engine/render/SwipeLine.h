#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"

namespace rg {

// A line drawn flat on the screen over the 3D scene. Its points are in the
// local frame of its object's transform: a point p shows at the pixel
// transform().TransformPoint({p, 0}) (origin bottom-left, y up), so a line on
// an object with an identity world pose takes pixel positions directly.
class SwipeLine : public Copyable<SwipeLine> {
 public:
  // Discrete: points 0–1, 2–3, ... are separate segments (an odd last point is
  // left out). Continuous: one segment between each point and the next.
  enum class Type { Discrete, Continuous };

  std::string_view TypeName() const override { return "SwipeLine"; }

  std::vector<Vec2> points;
  float widthPixels = 50;
  std::shared_ptr<const Image> texture;  // none: plain colour
  Color color{1, 1, 1, 1};
  Type type = Type::Discrete;
  // The texture repeats every widthPixels × textureScale along a segment; 0
  // stretches it once over each segment.
  float textureScale = 1;
  // The width at the line's first point as a share of widthPixels; the line
  // widens evenly along its length to widthPixels at its last point, so a
  // swipe trails thin behind the finger (1: the same width all along).
  float taper = 1;
  // Each segment's ends are closed with a half disc as wide as the line there,
  // instead of being cut square.
  bool roundCaps = false;

  // Appends the line's quads (renderer and tests use it).
  void AppendQuads(DrawList2D& out) const;

 private:
  float TotalLength() const;
  float HalfWidthAt(float distance, float total) const;
  void AppendCap(DrawList2D& out, Vec2 end, Vec2 outward, Vec2 side) const;
};

}  // namespace rg
