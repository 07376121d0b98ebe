#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace rg::ui {

// A picture to show on a UI image: a whole rg::Image, its natural size in
// canvas units (Image::SetNativeSize) and, for 9-slice sprites, the borders
// (left, bottom, right, top) in image pixels that keep their size when the
// sprite is stretched.
struct Sprite {
  std::string name;
  std::shared_ptr<const rg::Image> image;
  Vec2 size{0, 0};
  Vec4 border{0, 0, 0, 0};
  // Canvas units one border pixel takes when sliced (the picture is drawn
  // larger than it shows so that it stays crisp).
  float borderScale = 1;

  bool sliced() const { return border != Vec4(0); }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rg::ui
