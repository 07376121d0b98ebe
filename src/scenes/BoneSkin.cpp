#include "scenes/BoneSkin.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/RagdollController.h"

namespace rg {
namespace {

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

void BoneSkin::OnLateFrame() {
  Follow();
}

void BoneSkin::BindBones() {
  bones_.clear();
  Object* ragdoll = RagdollAbove(object());
  for (const Binding& binding : bindings)
    bones_.emplace_back(ragdoll ? FindNamed(*ragdoll, BoneDef(binding.bone).name) : nullptr);
}

void BoneSkin::Follow() {
  // Pieces added after creation (a builder outside a creation batch) bind on first use.
  if (bones_.size() != bindings.size()) BindBones();
  const int pieces = std::min(object().childCount(), static_cast<int>(bindings.size()));
  for (int i = 0; i < pieces; ++i) {
    const Object* bone = bones_[static_cast<size_t>(i)].get();
    if (!bone) continue;
    const Binding& binding = bindings[static_cast<size_t>(i)];
    const Transform& frame = bone->transform();
    object().child(i)->transform().SetPositionAndRotation(frame.TransformPoint(binding.offset),
                                                          frame.rotation() * binding.rotation);
  }
}

}  // namespace rg
