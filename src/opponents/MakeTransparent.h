#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/DefenderView.h"

namespace rg {

struct Material;
class MeshRenderer;
class Object;

// On the main camera ("Main Camera"): scenery on the see-through layer that stands between the
// camera and the defender is drawn in its see-through form while it is in the way, and solid
// again in the physics step it no longer is. A renderer's material is recognised by its colour:
// it takes the partner of the last entry of the other list with exactly that colour, and is kept
// when none has it. opaqueMaterials[j] and transparentMaterials[j] are the two forms of one
// look; an index beyond either list is no pair and is never used.
class MakeTransparent : public Component, public DefenderView {
 public:
  std::string_view TypeName() const override { return "MakeTransparent"; }
  void Describe(Inspector& inspector) override;

  std::vector<Ref<Object>> ObjectsBetweenCamera;
  std::vector<Ref<Object>> AlreadyTransparent;  // each object once
  Ref<Object> player;                           // the defender's root; nothing happens without it
  std::vector<std::shared_ptr<Material>> opaqueMaterials;
  std::vector<std::shared_ptr<Material>> transparentMaterials;
  Ref<Object> cam;

  void SetPlayer(Object& defender) override { player = &defender; }

  void OnCreate() override;
  void OnPhysicsStep() override;

  void GetAllObjectsBetweenTheCamera();
  void MakeObjectsTransparent();
  void MakeObjectsSolid();
  void SetTrancparent(Object& obj);
  void SetOpaque(Object& obj);

 private:
  using Materials = std::vector<std::shared_ptr<Material>>;
  // Every slot of `renderer` whose colour is found in `from` takes the partner in `to`.
  void Swap(MeshRenderer& renderer, const Materials& from, const Materials& to) const;
};

}  // namespace rg
