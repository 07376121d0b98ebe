/*
 * Keeps named float properties in an ordered map whose transparent comparison lets lookups take a
 * string_view; SetFloat builds a std::string only when the name is new.
 */
#include "engine/render/Material.h"

namespace rg {

bool Material::HasFloat(std::string_view property) const {
  return floats_.contains(property);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}

}  // namespace rg
