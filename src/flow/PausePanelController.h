#pragma once

#include "engine/core/Component.h"

namespace rg {

// The pause screen. Showing it stops game time; showing the gameplay panel again restarts it.
class PausePanelController : public Component {
 public:
  std::string_view TypeName() const override { return "PausePanelController"; }
  void OnEnable() override;
};

}  // namespace rg
