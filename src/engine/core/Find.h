#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rg {

// Scene lookups that bind the scene layout. A missing object logs one error
// naming what was looked for and yields none, so the caller can do nothing
// instead of crashing.
template <class T>
T* FindComponentWithTag(const World& world, std::string_view tag) {
  Object* object = world.FindWithTag(tag);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component)
    Log::Error("scene has no active object tagged '" + std::string(tag) +
               "' with the expected component");
  return component;
}

template <class T>
T* FindComponentWithName(const World& world, std::string_view name) {
  Object* object = world.FindByName(name);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component)
    Log::Error("scene has no active object named '" + std::string(name) +
               "' with the expected component");
  return component;
}

}  // namespace rg
