/*
 * Manages the material slots and, beside them, a flag per slot that says whether this renderer
 * made the material itself. Every change keeps the two vectors equally long. Setting a material
 * clears its flag; OwnMaterial clones an unflagged one, sets the flag and returns that clone from
 * then on.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace rg {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
  SetMaterial(std::move(material));
}

// The flags start false, so the copy's first OwnMaterial clones instead of changing the other's
// material.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Copyable<MeshRenderer>(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  static const std::shared_ptr<Material> kNone;
  return materials_.empty() ? kNone : materials_[0];
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

Material& MeshRenderer::OwnMaterial(int slot) {
  // A negative slot counts as 0. Asking for slot 3 with one material grows the list to four and
  // leaves slots 1 and 2 null.
  const size_t index = static_cast<size_t>(std::max(slot, 0));
  if (index >= materials_.size()) {
    materials_.resize(index + 1);
    owned_.resize(index + 1, false);
  }
  if (!owned_[index]) {
    materials_[index] =
        materials_[index] ? std::make_shared<Material>(*materials_[index]) : Material::Create({});
    owned_[index] = true;
  }
  return *materials_[index];
}

}  // namespace rg
