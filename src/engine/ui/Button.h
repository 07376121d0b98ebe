#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace rg::ui {

// A pressable element. It needs a raycast-target graphic on its object (or
// below it) to be hit. While held it shrinks slightly and darkens its object's
// graphic; when not interactable it shows darkened (kept opaque, so that
// outlined labels on it stay clean) and ignores the pointer, but still hides
// what is below it. A press on an interactable button is never
// also a game swipe.
class Button : public Component, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void Describe(Inspector& inspector) override;
  std::shared_ptr<Component> Clone() const override;

  bool interactable = true;
  UiEvent<> onClick;

  // Presses the button from code (the automation driver): runs onClick when interactable.
  void Click();
  bool isPressed() const { return pressed_; }
  // How much the button and everything on it is darkened now (drawn by the UI system).
  float shade() const {
    if (!interactable) return kDisabledShade;
    return pressed_ ? kPressedShade : 1.0f;
  }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  bool ConsumesPress() const override { return interactable; }
  void OnDisable() override { pressed_ = false; }

  static constexpr float kPressedShade = 0.82f;
  static constexpr float kPressedScale = 0.95f;
  static constexpr float kDisabledShade = 0.6f;

 private:
  bool pressed_ = false;
};

}  // namespace rg::ui
