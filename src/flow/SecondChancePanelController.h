#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

// The second-chance screen: a video continues the lost level; the restart button appears
// after "No Thanks Button Delay", the first time the screen is shown in a scene.
class SecondChancePanelController : public Component {
 public:
  std::string_view TypeName() const override { return "SecondChancePanelController"; }
  void Describe(Inspector& inspector) override;

  Ref<Object> restartButton;  // hidden in the scene until the delay has passed

  void OnEnable() override;

 private:
  Routine ShowRestartButtonLater();
  bool shownBefore_ = false;
};

}  // namespace rg
