/*
 * Turns distance functions and glyph bitmaps into an 8-bit RGBA image. Fill and Stamp work out a
 * coverage per pixel and pass it to Blend, which composites the colour over what the float canvas
 * already holds, so calls stack in order. Finish then converts the canvas to bytes, top row first.
 * The sdf functions supply the shapes and the operations that combine them.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace rg::ui {

// The canvas starts as transparent white; Blend weights old colour by its alpha, so this white
// never tints what is painted.
SpritePainter::SpritePainter(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Color{1, 1, 1, 0}) {}

// Source-over for straight alpha: a = 0.5 over an alpha of 0.5 gives 0.75, with the new colour
// weighing 2/3 and the old 1/3. Callers must keep x and y on the canvas, as nothing is checked
// here.
void SpritePainter::Blend(int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float src, float dst) { return (src * a + dst * d.a * (1 - a)) / outA; };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

void SpritePainter::Fill(const Distance& shape, Color color) {
  Fill(shape, [color](Vec2) { return color; });
}

// The distance functions never overstate the distance to the edge, so one
// sample at a block's centre tells whether the whole block is outside (or
// inside) the shape.
void SpritePainter::Fill(const Distance& shape, const Shade& shade) {
  constexpr int kBlock = 8;
  // Half the diagonal of a block, about 5.66 px, plus the half pixel over which an edge fades.
  const float reach = kBlock * 0.7072f + 0.5f;
  for (int by = 0; by < height_; by += kBlock)
    for (int bx = 0; bx < width_; bx += kBlock) {
      const float d = shape(Vec2(bx + kBlock * 0.5f, by + kBlock * 0.5f));
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y < std::min(by + kBlock, height_); ++y)
        for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
          const Vec2 p(x + 0.5f, y + 0.5f);
          // An edge through the pixel's centre gives 0.5; half a pixel further in or out gives 1
          // or 0.
          const float coverage = inside ? 1 : std::clamp(0.5f - shape(p), 0.0f, 1.0f);
          if (coverage > 0) Blend(x, y, shade(p), coverage);
        }
    }
}

// The outline is a full larger shape under the fill, so a translucent fill would let it show
// through.
void SpritePainter::FillOutlined(const Distance& shape, Color fill, Color outline, float width) {
  Fill([&](Vec2 p) { return shape(p) - width; }, outline);
  Fill(shape, fill);
}

void SpritePainter::Stamp(const AlphaBitmap& bitmap, Vec2 center, Color color, Color outline,
                          float outlineWidth) {
  const Vec2 origin = center - Vec2(bitmap.width, bitmap.height) * 0.5f;
  auto stampAt = [&](Vec2 offset, Color c) {
    const int ox = static_cast<int>(std::lround(origin.x + offset.x));
    const int oy = static_cast<int>(std::lround(origin.y + offset.y));
    for (int by = 0; by < bitmap.height; ++by)
      for (int bx = 0; bx < bitmap.width; ++bx) {
        const unsigned char a = bitmap.alpha[static_cast<size_t>(by) * bitmap.width + bx];
        const int x = ox + bx;
        const int y = oy + (bitmap.height - 1 - by);  // bitmap rows run down
        if (a == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        Blend(x, y, c, a / 255.0f);
      }
  };
  // Bold strokes are wider than the gaps between 16 copies around a circle.
  if (outlineWidth > 0 && outline.a > 0) {
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kSteps;
      stampAt({std::cos(angle) * outlineWidth, std::sin(angle) * outlineWidth}, outline);
    }
  }
  stampAt(Vec2(0), color);
}

rg::Image SpritePainter::Finish() const {
  rg::Image image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(pixels_.size() * 4);
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Canvas rows run up and image rows run down, so output row 0 reads the last canvas row.
      const Color& c = pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
      uint8_t* out = &image.rgba[(static_cast<size_t>(y) * width_ + x) * 4];
      // Straight alpha: an edge pixel keeps its shape's colour, so filtering
      // does not darken tinted edges.
      out[0] = byte(c.r);
      out[1] = byte(c.g);
      out[2] = byte(c.b);
      out[3] = byte(c.a);
    }
  return image;
}

namespace sdf {

float Circle(Vec2 p, Vec2 center, float radius) {
  return glm::length(p - center) - radius;
}

float Box(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
  return Box(p, center, halfSize, Vec4(radius));
}

// The quadrant picks the radius, and q is measured from that corner's arc centre. With half size
// 63 and radius 40, the point 63 px right of the centre has q = (40, -23), so the result is 40 -
// 40 = 0, on the edge.
float Box(Vec2 p, Vec2 center, Vec2 halfSize, Vec4 radii) {
  const Vec2 d = p - center;
  const float r = d.x < 0 ? (d.y < 0 ? radii.x : radii.w) : (d.y < 0 ? radii.y : radii.z);
  const Vec2 q = glm::abs(d) - halfSize + Vec2(r);
  return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, Vec2(0))) - r;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  // The lower bound avoids dividing by zero when a equals b; the capsule is then a circle.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossed, so
// either winding works. The list must not be empty, and neighbouring points must differ, since
// each edge divides by its squared length.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Works on one mirrored half at unit size, then scales back, because Fill needs distances in
// pixels.
float Heart(Vec2 p, Vec2 bottom, float size) {
  Vec2 q = (p - bottom) / size;
  q.x = std::abs(q.x);
  auto dot2 = [](Vec2 v) { return glm::dot(v, v); };
  float d;
  if (q.y + q.x > 1)
    d = std::sqrt(dot2(q - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4;
  else
    d = std::sqrt(std::min(dot2(q - Vec2(0, 1)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
        (q.x - q.y < 0 ? -1.0f : 1.0f);
  return d * size;
}

// Inside an overlap this understates the depth, which Fill's block test allows.
float Union(float a, float b) {
  return std::min(a, b);
}
float Subtract(float shape, float cut) {
  return std::max(shape, -cut);
}
float Intersect(float a, float b) {
  return std::max(a, b);
}

}  // namespace sdf
}  // namespace rg::ui
