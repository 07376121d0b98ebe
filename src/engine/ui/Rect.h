#pragma once

#include "engine/core/Math.h"

namespace rg::ui {

// An axis-aligned rectangle, y up: `min` is the bottom-left corner.
struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace rg::ui
