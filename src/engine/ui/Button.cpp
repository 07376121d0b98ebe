/*
 * Sends pointer clicks, the inspector's operation and calls from code through Click, which checks
 * that the button may act; down and up events only keep the pressed flag.
 */
#include "engine/ui/Button.h"

namespace rg::ui {

void Button::Describe(Inspector& inspector) {
  inspector.Field("interactable", interactable);
  inspector.Operation("Click", [this] { Click(); });
}

std::shared_ptr<Component> Button::Clone() const {
  auto copy = std::make_shared<Button>(*this);
  // A copy of a held button starts released.
  copy->pressed_ = false;
  return copy;
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
  Click();
}

}  // namespace rg::ui
