#pragma once

#include <optional>
#include <string_view>

#include "app/DriverProtocol.h"
#include "app/ObjectPath.h"

namespace rg {

class Component;
class Inspector;
class Object;
class World;

// What a path, then a component's type name, then one of its described fields lead to. The
// first link that is missing is the error (objectNotFound, componentNotFound, fieldNotFound).
struct DriverLookup {
  Object* object = nullptr;
  Component* component = nullptr;
  Json value;
  std::optional<DriverError> error;
};

// An empty component name stops at the object; an empty field name at the component.
DriverLookup LookUp(const World& world, const ObjectPath& path, std::string_view component = {},
                    std::string_view field = {});

}  // namespace rg
