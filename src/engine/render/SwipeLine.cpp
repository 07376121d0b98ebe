#include "engine/render/SwipeLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace rg {
namespace {

// Texture repeats beyond this are not worth their quads.
constexpr int kMaxRepeatsPerSegment = 64;

// A white disc whose rim fades out as the swipe texture's edges do; each cap shows one half.
const Image& CapDisc() {
  static const Image disc = [] {
    constexpr int kSide = 32;
    Image image;
    image.width = kSide;
    image.height = kSide;
    for (int row = 0; row < kSide; ++row)
      for (int column = 0; column < kSide; ++column) {
        const Vec2 q = (Vec2(column, row) + 0.5f) / (kSide / 2.0f) - 1.0f;
        const float alpha = std::clamp((1 - glm::length(q)) * 3, 0.0f, 1.0f);
        image.rgba.insert(image.rgba.end(), {255, 255, 255, static_cast<uint8_t>(255 * alpha)});
      }
    return image;
  }();
  return disc;
}

}  // namespace

float SwipeLine::TotalLength() const {
  const size_t step = type == Type::Discrete ? 2 : 1;
  float total = 0;
  for (size_t i = 0; i + 1 < points.size(); i += step)
    total += glm::length(points[i + 1] - points[i]);
  return total;
}

float SwipeLine::HalfWidthAt(float distance, float total) const {
  const float share = total > 0 ? std::clamp(distance / total, 0.0f, 1.0f) : 0.0f;
  return widthPixels * 0.5f * glm::mix(taper, 1.0f, share);
}

void SwipeLine::AppendQuads(DrawList2D& out) const {
  const Transform& frame = transform();
  auto toPixels = [&](Vec2 p) { return Vec2(frame.TransformPoint(Vec3(p, 0))); };
  const size_t step = type == Type::Discrete ? 2 : 1;
  const float total = TotalLength();
  float travelled = 0;
  for (size_t i = 0; i + 1 < points.size(); i += step) {
    const float startsAt = travelled;
    travelled += glm::length(points[i + 1] - points[i]);
    const Vec2 a = toPixels(points[i]);
    const Vec2 b = toPixels(points[i + 1]);
    const float length = glm::length(b - a);
    if (length < 1e-3f || widthPixels <= 0) continue;
    const Vec2 along = (b - a) / length;
    const Vec2 normal(-along.y, along.x);
    // The taper is measured in the points' own frame, so it does not depend on the transform.
    auto sideAt = [&](float t) {
      return normal * HalfWidthAt(glm::mix(startsAt, travelled, t), total);
    };
    const float repeatLength = widthPixels * textureScale;
    const int pieces = (texture && textureScale > 0)
                           ? std::clamp(static_cast<int>(std::ceil(length / repeatLength)), 1,
                                        kMaxRepeatsPerSegment)
                           : 1;
    for (int k = 0; k < pieces; ++k) {
      const float t0 = static_cast<float>(k) / pieces, t1 = static_cast<float>(k + 1) / pieces;
      const Vec2 from = a + (b - a) * t0;
      const Vec2 to = a + (b - a) * t1;
      Quad2D q;
      q.corners[0] = from - sideAt(t0);
      q.corners[1] = to - sideAt(t1);
      q.corners[2] = to + sideAt(t1);
      q.corners[3] = from + sideAt(t0);
      q.uvMax.x = pieces > 1 ? std::min(length / pieces / repeatLength, 1.0f) : 1.0f;
      q.color = color;
      q.image = texture.get();
      out.quads.push_back(q);
    }
    if (roundCaps) {
      AppendCap(out, a, -along, sideAt(0));
      AppendCap(out, b, along, sideAt(1));
    }
  }
}

// The half disc beyond `end`, bulging toward `outward`, as wide as the line there (`side` is
// half the width, across the line).
void SwipeLine::AppendCap(DrawList2D& out, Vec2 end, Vec2 outward, Vec2 side) const {
  const Vec2 bulge = outward * glm::length(side);
  Quad2D q;
  q.corners[0] = end - side;
  q.corners[1] = end + bulge - side;
  q.corners[2] = end + bulge + side;
  q.corners[3] = end + side;
  q.uvMin = {0.5f, 0};  // from the disc's middle out to its rim
  q.uvMax = {1, 1};
  q.color = color;
  q.image = &CapDisc();
  out.quads.push_back(q);
}

}  // namespace rg
