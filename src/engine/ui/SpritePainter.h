#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace rg::ui {

struct AlphaBitmap;

// Paints anti-aliased shapes into an RGBA picture for the sprite library.
// Shapes are signed distance functions in pixels (negative inside) over
// y-up pixel coordinates (origin bottom-left); coverage comes from the
// distance, so edges are smooth without supersampling.
class SpritePainter {
 public:
  using Distance = std::function<float(Vec2)>;
  using Shade = std::function<Color(Vec2)>;

  SpritePainter(int width, int height);

  void Fill(const Distance& shape, Color color);
  void Fill(const Distance& shape, const Shade& shade);
  // The shape drawn `width` pixels larger in `outline`, then filled in `fill`.
  void FillOutlined(const Distance& shape, Color fill, Color outline, float width);
  // A bitmap of coverage centred at `center`, optionally with an outline.
  void Stamp(const AlphaBitmap& bitmap, Vec2 center, Color color, Color outline = {0, 0, 0, 0},
             float outlineWidth = 0);

  Vec2 size() const { return Vec2(width_, height_); }
  rg::Image Finish() const;

 private:
  void Blend(int x, int y, Color color, float coverage);

  int width_;
  int height_;
  std::vector<Color> pixels_;  // straight alpha, rows from the bottom
};

// Distance functions, all in pixels.
namespace sdf {
float Circle(Vec2 p, Vec2 center, float radius);
float Box(Vec2 p, Vec2 center, Vec2 halfSize, float radius = 0);
// Corner radii: bottom-left, bottom-right, top-right, top-left.
float Box(Vec2 p, Vec2 center, Vec2 halfSize, Vec4 radii);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// A heart whose tip is at `bottom` and whose height is about `size`.
float Heart(Vec2 p, Vec2 bottom, float size);
float Union(float a, float b);
float Subtract(float shape, float cut);
float Intersect(float a, float b);
}  // namespace sdf

}  // namespace rg::ui
