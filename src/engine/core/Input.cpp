/*
 * Turns pointer events into a held state and edges that EndFrame clears.
 */
#include "engine/core/Input.h"

namespace rg {

void Input::PointerDown(Vec2 position) {
  position_ = position;
  if (!held_) pressed_ = true;
  held_ = true;
}

void Input::PointerMove(Vec2 position) {
  position_ = position;
}

void Input::PointerUp(Vec2 position) {
  position_ = position;
  if (held_) released_ = true;
  held_ = false;
}

void Input::EndFrame() {
  pressed_ = false;
  released_ = false;
  // Consumption outlasts the frame, so a UI press stays consumed throughout the hold.
  if (!held_) pressConsumedByUi_ = false;
}

}  // namespace rg
