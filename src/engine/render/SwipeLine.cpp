/*
 * Turns the points of a line into screen quads: each segment is mapped to pixels, widened by half
 * the width to either side and, when textured, cut along its length so that the texture repeats.
 */
#include "engine/render/SwipeLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace rg {
namespace {

// Texture repeats beyond this are not worth their quads.
constexpr int kMaxRepeatsPerSegment = 64;

}  // namespace

void SwipeLine::AppendQuads(DrawList2D& out) const {
  const Transform& frame = transform();
  auto toPixels = [&](Vec2 p) { return Vec2(frame.TransformPoint(Vec3(p, 0))); };
  const size_t step = type == Type::Discrete ? 2 : 1;
  for (size_t i = 0; i + 1 < points.size(); i += step) {
    const Vec2 a = toPixels(points[i]);
    const Vec2 b = toPixels(points[i + 1]);
    const float length = glm::length(b - a);
    // Points that coincide on screen have no direction, and dividing by their length would give
    // invalid corners.
    if (length < 1e-3f || widthPixels <= 0) continue;
    const Vec2 along = (b - a) / length;
    const Vec2 side = Vec2(-along.y, along.x) * (widthPixels * 0.5f);
    const float repeatLength = widthPixels * textureScale;
    const int pieces = (texture && textureScale > 0)
                           ? std::clamp(static_cast<int>(std::ceil(length / repeatLength)), 1,
                                        kMaxRepeatsPerSegment)
                           : 1;
    const float pieceLength = length / pieces;
    for (int k = 0; k < pieces; ++k) {
      const Vec2 from = a + along * (pieceLength * k);
      const Vec2 to = from + along * pieceLength;
      Quad2D q;
      q.corners[0] = from - side;
      q.corners[1] = to - side;
      q.corners[2] = to + side;
      q.corners[3] = from + side;
      // A 250-pixel segment with a 100-pixel repeat gives 3 pieces of 83.3 pixels, each showing
      // 0.833 of the texture. At the piece limit, longer pieces stretch the whole texture instead.
      q.uvMax.x = pieces > 1 ? std::min(pieceLength / repeatLength, 1.0f) : 1.0f;
      q.color = color;
      q.image = texture.get();
      out.quads.push_back(q);
    }
  }
}

}  // namespace rg
