#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class ButtonHandler;

// The screen before a level. Its level label is the first child of the sixth child of the
// panel's first child.
class StartPanelController : public Component {
 public:
  std::string_view TypeName() const override { return "StartPanelController"; }
  void Describe(Inspector& inspector) override;

  Ref<ButtonHandler> buttonHandler;  // taken from the hub's instance when shown

  void OnEnable() override;
};

}  // namespace rg
