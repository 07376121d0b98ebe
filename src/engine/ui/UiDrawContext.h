#pragma once

#include <cstdint>
#include <functional>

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
  // The font is asked for only when a label is drawn (finding it takes a while).
  UiDrawContext(DrawList2D& list, std::function<const Font*()> font)
      : list_(list), fontSource_(std::move(font)) {}

  const Rect& rect() const { return rect_; }
  const Font* font();
  // Window pixels per local unit along x (for sharp text at any scale).
  float pixelsPerUnit() const;

  // A quad over `local` (in the element's space), tinted by colour × the state tint.
  void AddQuad(const Rect& local, Vec2 uvMin, Vec2 uvMax, Color color, const rg::Image* image,
               uint64_t renderTarget = 0);

  // Set by the UI system for each element.
  void Begin(const Rect& rect, const Mat4& localToWindow, Vec4 clip, Color tint);

 private:
  DrawList2D& list_;
  std::function<const Font*()> fontSource_;
  const Font* font_ = nullptr;
  bool fontAsked_ = false;
  Rect rect_;
  Mat4 toWindow_{1};
  Vec4 clip_{0};
  Color tint_;
};

}  // namespace rg::ui
