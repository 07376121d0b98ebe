#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace rg::ui {

// Wires pointer events of any element to scene callbacks (markers that
// watch a touch). It does not take the press from the game.
class EventTrigger : public Component, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "EventTrigger"; }
  std::shared_ptr<Component> Clone() const override;

  UiEvent<const PointerEvent&> onPointerEnter;
  UiEvent<const PointerEvent&> onPointerExit;
  UiEvent<const PointerEvent&> onPointerDown;
  UiEvent<const PointerEvent&> onPointerUp;
  UiEvent<const PointerEvent&> onPointerClick;

  void OnPointerEnter(const PointerEvent& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(const PointerEvent& e) override { onPointerExit.Invoke(e); }
  void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEvent& e) override { onPointerClick.Invoke(e); }
};

}  // namespace rg::ui
