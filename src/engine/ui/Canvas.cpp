/*
 * Scales by the tighter axis: a 1080×2400 window over a 1080×1920 reference gives scale 1 and a
 * 1080×2400 canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace rg::ui {

void Canvas::Describe(Inspector& inspector) {
  inspector.Field("sortOrder", sortOrder);
}

float Canvas::ScaleFactor(Vec2 windowSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float scale =
      std::min(windowSize.x / referenceResolution.x, windowSize.y / referenceResolution.y);
  // Size divides by this, so an empty window must not give 0.
  return scale > 0 ? scale : 1;
}

Vec2 Canvas::Size(Vec2 windowSize) const {
  return windowSize / ScaleFactor(windowSize);
}

}  // namespace rg::ui
