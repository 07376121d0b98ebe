/*
 * Places children in two passes: the first collects the active ones that have a RectTransform and
 * sums their widths, the second pins each to the left-middle anchor and advances x from
 * paddingLeft.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

void HorizontalLayoutGroup::Describe(Inspector& inspector) {
  inspector.Field("spacing", spacing);
}

void HorizontalLayoutGroup::Arrange() {
  RectTransform* self = RectTransform::Of(object());
  if (!self) return;
  std::vector<RectTransform*> children;
  float total = paddingLeft + paddingRight;
  for (int i = 0; i < object().childCount(); ++i) {
    Object* child = object().child(i);
    RectTransform* rect = child->activeSelf() ? RectTransform::Of(*child) : nullptr;
    if (!rect) continue;
    total += rect->size().x + (children.empty() ? 0 : spacing);
    children.push_back(rect);
  }
  if (fitContentWidth) self->SetSizeWithCurrentAnchors(0, total);

  // Children are anchored at the left-middle of this element so that their
  // positions do not depend on its width.
  float x = paddingLeft;
  for (RectTransform* rect : children) {
    // Read before the anchors change, since a stretched child's size depends on them; with point
    // anchors the size delta is the size.
    const Vec2 size = rect->size();
    if (rect->anchorMin() != Vec2(0, 0.5f) || rect->anchorMax() != Vec2(0, 0.5f))
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetSizeDelta(size);
    const Vec2 pivotOffset = rect->pivot() * size;
    // At x 10, a 100 by 40 child with pivot (0.5, 0) gets (60, -20).
    rect->SetAnchoredPosition({x + pivotOffset.x, pivotOffset.y - size.y * 0.5f});
    x += size.x + spacing;
  }
}

}  // namespace rg::ui
