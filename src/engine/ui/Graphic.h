#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::ui {

class UiDrawContext;

// Something a UI element shows. The top-most active graphic with
// raycastTarget under the pointer receives the pointer (and hides what is
// below it); labels and decorations on a button usually switch it off.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Adds the element's quads; the context knows its rectangle and clipping.
  virtual void Draw(UiDrawContext& context) const = 0;

  void SetAlpha(float alpha) { color.a = alpha; }

 protected:
  void DescribeGraphic(Inspector& inspector) const;
};

}  // namespace rg::ui
