/*
 * Follows a path to an object, then a component name, then a field name, filling in one result as
 * it goes and returning at the first link that is missing. What was reached before that stays set
 * beside the error.
 */
#include "app/DriverLookup.h"

#include "engine/core/World.h"

namespace rg {

DriverLookup LookUp(const World& world, const ObjectPath& path, std::string_view component,
                    std::string_view field) {
  DriverLookup found;
  found.object = path.Resolve(world);
  if (!found.object) {
    found.error = {DriverErrorType::ObjectNotFound, "no object at '" + path.text() + "'"};
    return found;
  }
  if (component.empty()) return found;
  found.component = ComponentNamed(*found.object, component);
  if (!found.component) {
    found.error = {DriverErrorType::ComponentNotFound,
                   "'" + path.text() + "' has no " + std::string(component)};
    return found;
  }
  if (field.empty()) return found;
  // A new Inspector for each lookup means that a caller polling a field gets what the component
  // describes at that moment.
  Inspector inspector;
  found.component->Describe(inspector);
  const auto it = inspector.fields().find(field);
  if (it == inspector.fields().end()) {
    found.error = {DriverErrorType::FieldNotFound,
                   std::string(component) + " describes no field \"" + std::string(field) + "\""};
    return found;
  }
  found.value = *it;
  return found;
}

}  // namespace rg
