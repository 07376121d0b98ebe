#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace rg::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label in the UI font (bold sans). Lines break at '\n' only; a line wider
// than the rectangle is shrunk to fit when shrinkToFit is on. Sizes are canvas
// units. An outline (drawn as shifted copies behind the glyphs) or a drop
// shadow keep the label readable over the 3D scene.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string_view TypeName() const override { return "Text"; }
  void Describe(Inspector& inspector) override;
  std::shared_ptr<Component> Clone() const override;

  std::string text;  // UTF-8
  float fontSize = 64;
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool shrinkToFit = true;
  float lineSpacing = 1;  // multiple of the font's line height
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // 0: no outline
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{0, 0};  // zero: no shadow; y up

  void Draw(UiDrawContext& context) const override;
};

}  // namespace rg::ui
