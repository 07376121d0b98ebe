#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/HumanoidRig.h"

namespace rg {

class Object;

// A group of visual pieces (its children) that ride on a character's puppet
// bones, like a skinned mesh bound to a skeleton: whenever the world is
// prepared for drawing (World::PrepareRender) every piece takes its bone's world
// pose times its own offset. Only what draws or reports the scene reads the
// pieces, so a run that draws nothing does not pay for placing them every frame.
// Being one object, a whole look (a body, a face, a sleeve pair) is switched on
// and off at once.
//
// Bones are found by name below the character's "Ragdoll" (the nearest
// ancestor whose child 1 carries the RagdollController) when the group is
// created, so a copied character binds to its own puppet.
//
// A piece is placed again only when its bone, itself or its binding changed
// since it was last placed (a character at rest costs a comparison per piece).
class BoneSkin : public Copyable<BoneSkin> {
 public:
  struct Binding {
    HumanoidBone bone = HumanoidBone::Pelvis;
    Vec3 offset{0};  // in the bone's frame, before the bone's scale
    Quat rotation{1, 0, 0, 0};
    bool operator==(const Binding&) const = default;
  };

  std::string_view TypeName() const override { return "BoneSkin"; }

  // One per child, in child order.
  std::vector<Binding> bindings;

  void OnCreate() override;
  void OnEnable() override;
  void OnBeforeRender() override;

  // Places every piece now (after a teleport, before reading a piece's pose).
  void Follow();

 private:
  // What a piece was last placed from. Its world pose is unchanged while it
  // is the same child with the same local pose under a group that has not
  // moved, and its bone's world version says whether the bone has moved.
  struct Placement {
    const Object* piece = nullptr;
    unsigned pieceVersion = 0;
    std::uint64_t groupVersion = 0;
    std::uint64_t boneVersion = 0;
    Binding binding;
    bool operator==(const Placement&) const = default;
  };

  void BindBones();
  Placement PlacementOf(const Object& piece, const Object& bone, const Binding& binding) const;
  std::vector<Ref<Object>> bones_;
  std::vector<Placement> placements_;
};

}  // namespace rg
