#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/core/Math.h"

namespace rg {

class World;

// Turns SDL's events into what the world understands: the primary pointer
// (left mouse button or the first finger down) in drawable pixels with the
// origin at the bottom-left, the screen size, and pause notifications when
// the window loses focus or is minimised.
class SdlEventTranslator {
 public:
  // Window size in SDL's (logical) units and the drawable size in pixels; on
  // high-DPI screens the second is larger.
  void SetSizes(Vec2 windowSize, Vec2 drawableSize, World& world);
  // False for a request to quit.
  bool Handle(const SDL_Event& event, World& world);

 private:
  Vec2 FromWindow(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;
  void HandleWindowEvent(const SDL_WindowEvent& event, World& world);
  void SetPaused(bool paused, World& world);

  Vec2 windowSize_{1, 1};
  Vec2 drawableSize_{1, 1};
  std::optional<SDL_FingerID> finger_;
  bool paused_ = false;
};

}  // namespace rg
