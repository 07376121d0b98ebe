#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rg {

// An object's physics layer is 0–31; layer 0 is every object's to begin with.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kLayerCount = 32;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) {
  return LayerMask{1} << layer;
}

// Which layer pairs collide. Symmetric; every pair collides unless switched off.
class LayerMatrix {
 public:
  LayerMatrix();
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collides);
  LayerMask CollisionMask(int layer) const;

 private:
  LayerMask masks_[kLayerCount];
};

// The game's layers: their names and which pairs collide. The game registers them when it
// starts; a physics world takes the registered matrix when it is installed.
class PhysicsLayers {
 public:
  using Names = std::array<std::string, kLayerCount>;
  static void Register(Names names, const LayerMatrix& matrix);
  static const LayerMatrix& matrix();
  // "" for a layer without a name.
  static std::string_view Name(int layer);
};

}  // namespace rg
