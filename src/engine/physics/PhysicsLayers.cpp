/*
 * Keeps one bit mask of colliding layers per layer, and a single shared table of layer names and
 * matrix that Register replaces whole and the static getters read.
 */
#include "engine/physics/PhysicsLayers.h"

#include <utility>

namespace rg {
namespace {

bool Valid(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

struct Registered {
  PhysicsLayers::Names names;
  LayerMatrix matrix;
};

// Built on first use, so a caller that comes before Register finds a matrix where every layer
// collides.
Registered& Table() {
  static Registered table;
  return table;
}

}  // namespace

LayerMatrix::LayerMatrix() {
  for (auto& mask : masks_) mask = kAllLayers;
}

bool LayerMatrix::Collides(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (masks_[a] & LayerBit(b)) != 0;
}

// Writes both masks because Collides reads only the first layer's: parting 2 and 5 clears 5 in
// mask 2 and 2 in mask 5.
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

void PhysicsLayers::Register(Names names, const LayerMatrix& matrix) {
  Table() = {std::move(names), matrix};
}

const LayerMatrix& PhysicsLayers::matrix() {
  return Table().matrix;
}

std::string_view PhysicsLayers::Name(int layer) {
  return Valid(layer) ? std::string_view(Table().names[static_cast<size_t>(layer)]) : "";
}

}  // namespace rg
