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

  // Appends the line's quads (renderer and tests use it).
  void AppendQuads(DrawList2D& out) const;
};

}  // namespace rg
