#pragma once

#include <cstdint>

namespace rg {

// The game's physics layers (an object's layer, 0–31).
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kSeeThrough = 7;     // scenery the camera sees through
inline constexpr int kAttackerBody = 8;   // an attacker's body box, felt by the defender and balls
inline constexpr int kRagdollInPlay = 9;  // an attacker's puppet while it plays
inline constexpr int kRagdollDown = 10;   // a downed attacker, out of the defender's way
inline constexpr int kDefenderBody = 15;  // every collider of the defender's puppet
inline constexpr int kCount = 32;
}  // namespace layers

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

  // The project's settings (see PhysicsLayers.cpp for the table and the why).
  static LayerMatrix Project();

 private:
  LayerMask masks_[layers::kCount];
};

}  // namespace rg
