#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace rg::ui {

enum class FillMethod { None, Horizontal, Radial360 };

// Where a fill starts. Horizontal: Left or Right. Radial360: the edge the
// sweep starts from (Bottom, Right, Top, Left), clockwise unless told otherwise.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 2 };

// A sprite (or a plain colour when there is none) tinted by `color`. A
// 9-slice sprite stretches without stretching its corners.
class Image : public Graphic {
 public:
  std::string_view TypeName() const override { return "Image"; }
  void Describe(Inspector& inspector) override;
  std::shared_ptr<Component> Clone() const override;

  SpriteRef sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  // Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the element to the sprite's natural size.
  void SetNativeSize();
  void Draw(UiDrawContext& context) const override;

 private:
  // The radial cut is drawn into a masked copy of the sprite (the quad
  // contract has no per-corner texture coordinates); rebuilt when it changes.
  struct RadialCache;
  const rg::Image& RadialMask(float amount) const;
  mutable std::shared_ptr<RadialCache> radial_;
};

}  // namespace rg::ui
