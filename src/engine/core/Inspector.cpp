#include "engine/core/Inspector.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

namespace {

// A name that an earlier sibling also has would read back as that sibling:
// such a segment is written as its child index instead.
std::string Segment(const Object& object) {
  const Object* parent = object.parent();
  const int index = object.siblingIndex();
  for (int i = 0; i < index; ++i) {
    const Object* sibling =
        parent ? parent->child(i) : object.world().roots()[static_cast<size_t>(i)].get();
    if (sibling->name() == object.name()) return "#" + std::to_string(index);
  }
  return object.name();
}

}  // namespace

std::string PathOf(const Object& object) {
  std::string path = Segment(object);
  for (const Object* o = object.parent(); o; o = o->parent()) path = Segment(*o) + "/" + path;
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
