#include "engine/physics/PhysicsLayers.h"

#include <utility>

namespace rg {
namespace {

bool Valid(int layer) {
  return layer >= 0 && layer < layers::kCount;
}

// The layer pairs that pass through each other; every other pair collides.
constexpr std::pair<int, int> kPassThrough[] = {
    // A downed attacker lies out of the defender's way...
    {layers::kRagdollDown, layers::kDefenderBody},
    // ...and of the attackers still running in behind it.
    {layers::kRagdollDown, layers::kRagdollInPlay},
    // ...and of each other: a puppet falls through those lying there while it is still in play,
    // and on turning down among them it would be shoved out with a jolt and tremble for long.
    {layers::kRagdollDown, layers::kRagdollDown},
    // An attacker's body box stands for him against the defender and the balls; the puppets,
    // his own gone limp inside it included, pass through it.
    {layers::kAttackerBody, layers::kRagdollInPlay},
    {layers::kAttackerBody, layers::kRagdollDown},
};

}  // namespace

LayerMatrix::LayerMatrix() {
  for (auto& mask : masks_) mask = kAllLayers;
}

bool LayerMatrix::Collides(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (masks_[a] & LayerBit(b)) != 0;
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
  if (!Valid(a) || !Valid(b)) return;
  if (collides) {
    masks_[a] |= LayerBit(b);
    masks_[b] |= LayerBit(a);
  } else {
    masks_[a] &= ~LayerBit(b);
    masks_[b] &= ~LayerBit(a);
  }
}

LayerMask LayerMatrix::CollisionMask(int layer) const {
  return Valid(layer) ? masks_[layer] : 0;
}

LayerMatrix LayerMatrix::Project() {
  LayerMatrix matrix;
  for (const auto& [a, b] : kPassThrough) matrix.SetCollides(a, b, false);
  return matrix;
}

}  // namespace rg
