/*
 * Keeps the scene tree's links, active state and component lists in step with the world. SetActive
 * and SetParent compare activeInHierarchy before and after, and tell the world only when it flips.
 * Both also report through the world's hierarchy calls, while destruction is handed over as a
 * request.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rg {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
  world_.TouchHierarchy(*this);
}

Object::~Object() = default;

void Object::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  world_.TouchHierarchy(*this);
  const bool now = activeInHierarchy();
  // Under an inactive parent the flag changes but the effective state does not, so no callback
  // runs.
  if (was == now) return;
  if (now)
    world_.OnActivated(*this);
  else
    world_.OnDeactivated(*this);
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

int Object::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : world_.roots();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so parenting to itself is refused too; either link would
  // form a cycle that the upward walks never leave.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("cannot move '" + name_ + "' under its own descendant '" + parent->name_ + "'");
    return;
  }
  // The world pose must be read before detaching, while the old parent chain still defines it.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  const bool was = activeInHierarchy();
  // Holding this pointer keeps the object alive while no child or root list owns it.
  std::shared_ptr<Object> self = world_.Detach(*this);
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    world_.TouchHierarchy(*this);
  } else {
    world_.AddRoot(std::move(self));
  }
  transform_.OnParentChanged();
  if (keepWorldPose) {
    transform_.SetPositionAndRotation(position, rotation);
    const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1);
    // World scale 4 under parent scale -2 gives 4 / 2 * -1 = -2. The floor avoids dividing by
    // zero, and the tiny offset stops a zero parent scale from yielding sign 0.
    transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                             glm::sign(parentScale + Vec3(1e-12f)));
  }
  const bool now = activeInHierarchy();
  if (was != now) now ? world_.OnActivated(*this) : world_.OnDeactivated(*this);
}

void Object::Destroy() {
  world_.RequestDestroy(*this);
}

bool Object::IsDestroyPending() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->destroyPending_ || o->destroyed_) return true;
  return false;
}

void Object::AttachComponent(std::shared_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(component);
  world_.RegisterComponent(component);
  // On an inactive object the component is only attached and registered here.
  if (activeInHierarchy()) world_.CreateAndEnable(*component);
}

}  // namespace rg
