/*
 * Paints a sprite's picture on first request and keeps it.
 */
#include "engine/ui/Sprite.h"

namespace rg::ui {

const rg::Image* Sprite::image() const {
  if (!image_ && paint) image_ = std::make_shared<const rg::Image>(paint());
  return image_.get();
}

}  // namespace rg::ui
