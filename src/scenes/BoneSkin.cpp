/*
 * Keeps visual pieces attached to the bones of a physics puppet. Bones are looked up once and held
 * by reference, then Follow compares what each piece was last placed from with the present state
 * and moves just those that differ.
 */
#include "scenes/BoneSkin.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/RagdollController.h"

namespace rg {
namespace {

// Depth first, in child order; the top object's own name is not tested.
Object* FindNamed(const Object& top, std::string_view name) {
  for (int i = 0; i < top.childCount(); ++i) {
    Object* child = top.child(i);
    if (child->name() == name) return child;
    if (Object* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// The puppet of the character this group belongs to.
Object* RagdollAbove(const Object& group) {
  for (Object* o = group.parent(); o; o = o->parent()) {
    Object* ragdoll = o->child(1);
    if (ragdoll && ragdoll->GetComponent<RagdollController>()) return ragdoll;
  }
  return nullptr;
}

}  // namespace

void BoneSkin::OnCreate() {
  BindBones();
}

void BoneSkin::OnEnable() {
  Follow();
}

void BoneSkin::OnBeforeRender() {
  Follow();
}

void BoneSkin::BindBones() {
  bones_.clear();
  // A blank placement has no piece, so it matches no real child and the next Follow places every
  // bound piece again.
  placements_.assign(bindings.size(), Placement{});
  Object* ragdoll = RagdollAbove(object());
  for (const Binding& binding : bindings)
    bones_.emplace_back(ragdoll ? FindNamed(*ragdoll, BoneDef(binding.bone).name) : nullptr);
}

BoneSkin::Placement BoneSkin::PlacementOf(const Object& piece, const Object& bone,
                                          const Binding& binding) const {
  return {&piece, piece.transform().version(), object().transform().worldVersion(),
          bone.transform().worldVersion(), binding};
}

void BoneSkin::Follow() {
  // Pieces added after creation (a builder outside a creation batch) bind on first use.
  if (bones_.size() != bindings.size()) BindBones();
  // Children without a binding, and bindings without a child, are left alone.
  const int pieces = std::min(object().childCount(), static_cast<int>(bindings.size()));
  for (int i = 0; i < pieces; ++i) {
    const auto index = static_cast<size_t>(i);
    const Object* bone = bones_[index].get();
    // The bone was not found or no longer exists; the piece keeps its last pose.
    if (!bone) continue;
    Object& piece = *object().child(i);
    const Binding& binding = bindings[index];
    Placement& last = placements_[index];
    if (PlacementOf(piece, *bone, binding) == last) continue;
    // From the bone's cached world pose: no matrices for a leaf bone.
    const Transform& frame = bone->transform();
    piece.transform().SetPositionAndRotation(
        frame.position() + frame.rotation() * (frame.lossyScale() * binding.offset),
        frame.rotation() * binding.rotation);
    // Recorded after the move, because it must hold the piece's version as the move leaves it; one
    // taken before would differ next time.
    last = PlacementOf(piece, *bone, binding);
  }
}

}  // namespace rg
