#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace rg {

// Until the ball machine exists, its scene is played by dunkers: right after the level controller
// on the same object has drawn the level's attacker count at creation, this spawns that many of
// the controller's attacker templates under the squad, so the level runs and ends like a normal
// one. The controller itself spawns nothing for this kind.
class BallMachineStandIn : public Component {
 public:
  std::string_view TypeName() const override { return "BallMachineStandIn"; }

  void OnCreate() override;
};

}  // namespace rg
