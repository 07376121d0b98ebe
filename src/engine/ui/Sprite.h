#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace rg::ui {

// A picture to show on a UI image: its natural size in canvas units
// (Image::SetNativeSize), for 9-slice sprites the borders (left, bottom,
// right, top) in image pixels that keep their size when the sprite is
// stretched, and how to paint it. The picture is painted the first time it
// is drawn, so a run that draws nothing (headless) never pays for it.
struct Sprite {
  std::string name;
  Vec2 size{0, 0};
  Vec4 border{0, 0, 0, 0};
  // Canvas units one border pixel takes when sliced (the picture is drawn
  // larger than it shows so that it stays crisp).
  float borderScale = 1;
  std::function<rg::Image()> paint;

  bool sliced() const { return border != Vec4(0); }
  // Painted on the first call; none without a painter.
  const rg::Image* image() const;
  bool painted() const { return image_ != nullptr; }

 private:
  mutable std::shared_ptr<const rg::Image> image_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rg::ui
