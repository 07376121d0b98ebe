#pragma once

#include <string>

#include "engine/render/Image.h"

namespace rg {

// Writes `image` as a PNG file; false with `error` set when the image is
// empty or the file cannot be written.
bool SavePng(const Image& image, const std::string& path, std::string* error);

}  // namespace rg
