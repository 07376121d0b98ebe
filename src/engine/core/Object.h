#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace rg {

class Component;
class World;

// A named node of the scene tree with a tag, a physics layer (0–31), ordered
// children and components. Owned by its parent (or by the world for roots).
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this object and of everything below it.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  Object& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when the index is out of range.
  Object* child(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)].get()
                                              : nullptr;
  }
  int siblingIndex() const;
  Object* FindChild(std::string_view name) const;
  // Moves under a new parent (nullptr: a root); keeps the world pose when asked.
  void SetParent(Object* parent, bool keepWorldPose = true);
  bool IsChildOf(const Object& ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Destruction takes effect at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  bool IsDestroyPending() const;

  // The world's hierarchyVersion at the last change at or below this object (a move changes
  // it on the old parents and on the new ones, not below the moved object): a cache of a walk
  // of this subtree holds while it stays the same. Every object starts with a version of its own.
  uint64_t subtreeVersion() const { return subtreeVersion_; }

 private:
  friend class World;
  void AttachComponent(std::shared_ptr<Component> component);
  template <class T, class Visit>
  void ForEachInChildren(bool includeInactive, Visit&& visit) const;
  template <class T, class Visit>
  void ForEachInSubtree(bool includeInactive, Visit& visit) const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool keptAcrossLoads_ = false;
  uint64_t subtreeVersion_ = 0;
  // Relinking an existing object also tells its transform (OnParentChanged),
  // whose cached world pose depends on the chain above.
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace rg

#include "engine/core/Component.h"

namespace rg {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& result = *component;
  AttachComponent(std::move(component));
  return result;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* typed = ComponentCast<T>(c.get())) return typed;
  return nullptr;
}

template <class T, class Visit>
void Object::ForEachInChildren(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return;
  ForEachInSubtree<T>(includeInactive, visit);
}

// Below an active object a child is active in the hierarchy when it is active itself: the
// walk checks each object once instead of climbing to the root from every one.
template <class T, class Visit>
void Object::ForEachInSubtree(bool includeInactive, Visit& visit) const {
  for (const auto& c : components_)
    if (auto* typed = ComponentCast<T>(c.get())) {
      if (!visit(typed)) return;
    }
  for (const auto& child : children_)
    if (includeInactive || (child->activeSelf_ && !child->destroyed_))
      child->ForEachInSubtree<T>(includeInactive, visit);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInChildren<T>(includeInactive, [&](T* c) {
    if (!found) found = c;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  ForEachInChildren<T>(includeInactive, [&](T* c) {
    found.push_back(c);
    return true;
  });
  return found;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace rg

namespace rg {

template <class T>
bool ClaimInstance(Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    self->object().Destroy();
    return false;
  }
  instance = self;
  return true;
}

}  // namespace rg
