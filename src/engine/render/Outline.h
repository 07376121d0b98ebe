#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {

// A coloured outline around the mesh renderers of its object and of the
// objects below it, shown while the component is enabled (SetEnabled is the switch).
class Outline : public Copyable<Outline> {
 public:
  std::string_view TypeName() const override { return "Outline"; }

  Color color{1, 1, 1, 1};
  float widthPixels = 4;
};

}  // namespace rg
