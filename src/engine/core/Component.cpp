/*
 * Handles a component's enabling, class numbering and routines, reaching the world through its
 * object. Enabling is handed to the world, disabling is done here, and enableCalled_ decides
 * whether OnDisable is due.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

Transform& Component::transform() const {
  return object_->transform();
}

World& Component::world() const {
  return object_->world();
}

int Component::NumberClass() const {
  static std::unordered_map<std::type_index, int> numbers;
  // The map's size before insertion is the next free number; a class already listed keeps its own.
  classNumber_ = numbers.try_emplace(typeid(*this), static_cast<int>(numbers.size())).first->second;
  return classNumber_;
}

bool Component::IsDestroyed() const {
  return destroyed_;
}

bool Component::isActiveAndEnabled() const {
  return enableCalled_ && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  world().TouchHierarchy(*object_);
  // On an inactive object no callback runs here; the new flag is just kept.
  if (!object_->activeInHierarchy()) return;
  if (enabled)
    world().CreateAndEnable(*this);
  else if (enableCalled_) {
    // Cleared first, so isActiveAndEnabled is already false inside OnDisable.
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !object_->activeInHierarchy()) {
    Log::Debug("routine not started: '" + object_->name() + "' is inactive");
    return {};
  }
  // Drops finished handles so the list does not grow with every routine started.
  std::erase_if(routines_, [](const RoutineHandle& h) { return !h.running(); });
  RoutineHandle handle = world().routines().Start(weak_from_this(), std::move(routine));
  if (handle.running()) routines_.push_back(handle);
  return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
  // Without an object there is no world to ask, but the handle is still emptied.
  if (object_) world().routines().Stop(handle);
  handle.Reset();
}

void Component::StopAllRoutines() {
  for (auto& handle : routines_) world().routines().Stop(handle);
  routines_.clear();
}

}  // namespace rg
