#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

// The picture list of a reward reveal panel. A claimed item's analytics event names the
// item's picture, so the hub reads it from the panel that offered the item.
class RewardVisuals {
 public:
  virtual ~RewardVisuals() = default;
  virtual const std::vector<Template>& Visuals() const = 0;
};

}  // namespace rg
