#include "engine/core/Inspector.h"

#include "engine/core/Object.h"

namespace rg {

std::string PathOf(const Object& object) {
  std::string path = object.name();
  for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

void Inspector::Field(std::string_view name, const Object* object) {
  fields_[std::string(name)] = object ? Json{{"ref", PathOf(*object)}} : Json();
}

void Inspector::Field(std::string_view name, const Component* component) {
  fields_[std::string(name)] =
      component ? Json{{"ref", PathOf(component->object())}, {"component", component->TypeName()}}
                : Json();
}

}  // namespace rg
