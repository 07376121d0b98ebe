#pragma once

#include "engine/core/Math.h"

namespace rg {

// The primary pointer (mouse or first finger), in window pixels with the
// origin at the bottom-left corner and y growing upwards. The platform (or a
// test, or the driver) feeds events before a frame; edges last one frame.
class Input {
 public:
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  // Called by the world at the end of every frame.
  void EndFrame();

  bool pointerPressed() const { return pressed_; }  // went down this frame
  bool pointerHeld() const { return held_; }
  bool pointerReleased() const { return released_; }  // went up this frame
  Vec2 pointerPosition() const { return position_; }

  // Set by the UI toolkit when the press of this frame landed on an
  // interactable element; game input then ignores that press.
  bool pressConsumedByUi() const { return pressConsumedByUi_; }
  void ConsumePressForUi() { pressConsumedByUi_ = true; }

  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

 private:
  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
  bool pressConsumedByUi_ = false;
  Vec2 position_{0};
  Vec2 screenSize_{540, 960};
};

}  // namespace rg
