#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace rg::ui {

class Font;

// What a graphic needs to add its quads: its rectangle (local units, origin
// at the pivot), the map from there to window pixels, the clip rectangle of
// the scroll views around it and a tint from the element's state (a held or
// disabled button).
class UiDrawContext {
 public:
  UiDrawContext(DrawList2D& list, const Font* font) : list_(list), font_(font) {}

  const Rect& rect() const { return rect_; }
  const Font* font() const { return font_; }
  // Window pixels per local unit along x (for sharp text at any scale).
  float pixelsPerUnit() const;

  // A quad over `local` (in the element's space), tinted by colour × the state tint.
  void AddQuad(const Rect& local, Vec2 uvMin, Vec2 uvMax, Color color, const rg::Image* image,
               uint64_t renderTarget = 0);

  // Set by the UI system for each element.
  void Begin(const Rect& rect, const Mat4& localToWindow, Vec4 clip, Color tint);

 private:
  DrawList2D& list_;
  const Font* font_;
  Rect rect_;
  Mat4 toWindow_{1};
  Vec4 clip_{0};
  Color tint_;
};

}  // namespace rg::ui
