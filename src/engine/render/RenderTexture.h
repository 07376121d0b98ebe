#pragma once

#include <cstdint>

#include "engine/render/Image.h"

namespace rg {

// A texture a camera draws into and a raw image of the UI shows
// (Quad2D::renderTarget carries `id`). Both sides hold it by shared_ptr.
// With `followImageSize` the renderer resizes it to the pixel size of the quad
// that shows it, so the picture keeps the image's aspect and sharpness.
struct RenderTexture {
  uint64_t id = Image::NextId();
  int width = 256;
  int height = 256;
  bool followImageSize = true;
};

}  // namespace rg
