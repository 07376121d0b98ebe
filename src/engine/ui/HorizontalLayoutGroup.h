#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::ui {

// Lines up the active children left to right, `spacing` apart, inside the
// padding, each keeping its own size and vertically centred; with
// fitContentWidth the element grows or shrinks to their total width (a scroll
// view's content). Runs in the UI system's layout pass.
class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup> {
 public:
  std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
  void Describe(Inspector& inspector) override;

  float spacing = 0;
  float paddingLeft = 0;
  float paddingRight = 0;
  bool fitContentWidth = false;

  void Arrange();
};

}  // namespace rg::ui
