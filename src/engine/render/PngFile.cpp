/*
 * Checks that the pixel data covers the image's size, then writes it as an RGBA PNG.
 */
#include "engine/render/PngFile.h"

#include <stb/stb_image_write.h>

namespace rg {

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < bytes) {
    *error = "no picture to save";
    return false;
  }
  // Rows are tightly packed, so the stride is width × 4 bytes.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace rg
