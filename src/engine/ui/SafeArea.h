#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace rg::ui {

// Fits its element to the screen's safe rectangle (the UI system's setting)
// by setting its anchors to that rectangle's fractions of the screen and its
// margins to zero; refreshed at every layout, so a resized window keeps it.
class SafeArea : public Copyable<SafeArea> {
 public:
  std::string_view TypeName() const override { return "SafeArea"; }

  void Apply();

  // Anchors (min, max) of a safe rectangle on a screen, both in pixels.
  static std::pair<Vec2, Vec2> Anchors(const Rect& safeRect, Vec2 screenSize);
};

}  // namespace rg::ui
