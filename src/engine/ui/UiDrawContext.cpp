/*
 * Turns rectangles in an element's local space into tinted quads in window pixels. Begin sets the
 * state that AddQuad uses until the next Begin, so it has to come first for each element.
 */
#include "engine/ui/UiDrawContext.h"

#include <glm/geometric.hpp>

namespace rg::ui {

const Font* UiDrawContext::font() {
  if (!fontAsked_ && fontSource_) font_ = fontSource_();
  // Set even when no font was found, so a failed search is not repeated for every label.
  fontAsked_ = true;
  return font_;
}

float UiDrawContext::pixelsPerUnit() const {
  // The matrix's first column is where the local x unit lands, so its length is the scale even for
  // a rotated element.
  return glm::length(Vec2(toWindow_[0]));
}

void UiDrawContext::Begin(const Rect& rect, const Mat4& localToWindow, Vec4 clip, Color tint) {
  rect_ = rect;
  toWindow_ = localToWindow;
  clip_ = clip;
  tint_ = tint;
}

void UiDrawContext::AddQuad(const Rect& local, Vec2 uvMin, Vec2 uvMax, Color color,
                            const rg::Image* image, uint64_t renderTarget) {
  const Color tinted{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  if (tinted.a <= 0 || local.size.x <= 0 || local.size.y <= 0) return;
  Quad2D quad;
  const Vec2 corners[4] = {
      local.min, {local.max().x, local.min.y}, local.max(), {local.min.x, local.max().y}};
  for (int i = 0; i < 4; ++i) quad.corners[i] = Vec2(toWindow_ * Vec4(corners[i], 0, 1));
  quad.uvMin = uvMin;
  quad.uvMax = uvMax;
  quad.color = tinted;
  quad.image = image;
  quad.renderTarget = renderTarget;
  quad.clip = clip_;
  list_.quads.push_back(quad);
}

}  // namespace rg::ui
