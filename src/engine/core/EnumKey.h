#pragma once

#include <type_traits>

namespace rg {

// An entry of one of the engine's registries (sounds, sprites) by its place in it. A game names
// its entries with an enum in the registry's order, and an enum value converts to its key.
template <class Registry>
class EnumKey {
 public:
  constexpr EnumKey() = default;
  template <class E>
  requires std::is_enum_v<E>
  constexpr EnumKey(E entry) : index_(static_cast<int>(entry)) {}
  constexpr int index() const { return index_; }
  friend constexpr bool operator==(EnumKey, EnumKey) = default;

 private:
  int index_ = -1;  // none
};

}  // namespace rg
