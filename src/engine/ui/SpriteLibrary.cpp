/*
 * Makes sprites on demand from registered makers and keeps them by key index.
 */
#include "engine/ui/SpriteLibrary.h"

#include <utility>

namespace rg::ui {

SpriteLibrary& SpriteLibrary::Shared() {
  static SpriteLibrary library;
  return library;
}

void SpriteLibrary::Register(std::vector<Make> sprites) {
  makers_ = std::move(sprites);
  // Null marks a sprite not made yet. References returned by Get end here.
  sprites_.assign(makers_.size(), nullptr);
}

const SpriteRef& SpriteLibrary::Get(SpriteKey key) const {
  const auto index = static_cast<size_t>(key.index());
  if (index >= sprites_.size()) {
    static const SpriteRef none;
    return none;
  }
  if (!sprites_[index]) sprites_[index] = makers_[index]();
  return sprites_[index];
}

}  // namespace rg::ui
