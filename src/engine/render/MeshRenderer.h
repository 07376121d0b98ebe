#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rg {

// Draws a mesh at its object's world pose. Sub-mesh i uses material slot i
// (the last slot when there are fewer). Touches no GPU state: runs headless.
class MeshRenderer : public Copyable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
  // A copy shares the materials, private ones included, until it asks for its own.
  MeshRenderer(const MeshRenderer& other);

  std::string_view TypeName() const override { return "MeshRenderer"; }

  std::shared_ptr<const Mesh> mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0 (shared with whoever else uses it), or none.
  Material* material() const { return materials_.empty() ? nullptr : materials_[0].get(); }
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material);
  // Slot `slot` made private to this renderer on first call (a copy of the shared
  // one), so changing its colour or "_Opacity" changes nothing else. A missing
  // slot is created white.
  Material& OwnMaterial(int slot = 0);

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

}  // namespace rg
