#pragma once

#include <functional>
#include <vector>

#include "engine/core/EnumKey.h"
#include "engine/ui/Sprite.h"

namespace rg::ui {

class SpriteLibrary;
// A sprite of a library, by its place in it.
using SpriteKey = EnumKey<SpriteLibrary>;

// The screens' sprites, registered by the game when it starts. Each sprite is
// made the first time it is asked for and its picture painted the first time
// it is drawn; the pictures never change afterwards, so every world of the
// process shares one library.
class SpriteLibrary {
 public:
  using Make = std::function<SpriteRef()>;

  static SpriteLibrary& Shared();
  SpriteLibrary() = default;
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Replaces the registered sprites; a sprite's key is its place in `sprites`.
  void Register(std::vector<Make> sprites);
  // None for a key outside the library.
  const SpriteRef& Get(SpriteKey key) const;

 private:
  std::vector<Make> makers_;
  mutable std::vector<SpriteRef> sprites_;
};

}  // namespace rg::ui
