/*
 * Converts the safe rectangle from pixels to anchor fractions, using the whole screen when the
 * world has no UiSystem.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rg::ui {

std::pair<Vec2, Vec2> SafeArea::Anchors(const Rect& safeRect, Vec2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return {Vec2(0), Vec2(1)};
  // A safe area from (0, 100) to (1000, 1900) on a 1000 by 2000 screen gives (0, 0.05) and (1,
  // 0.95).
  return {safeRect.min / screenSize, safeRect.max() / screenSize};
}

void SafeArea::Apply() {
  RectTransform* rect = RectTransform::Of(object());
  if (!rect) return;
  const Vec2 screen = world().input().screenSize();
  const UiSystem* ui = world().Get<UiSystem>();
  const Rect safe = ui ? ui->safeArea() : Rect{Vec2(0), screen};
  const auto [min, max] = Anchors(safe, screen);
  // Setters run only on a difference, so a settled element is left alone.
  if (rect->anchorMin() != min || rect->anchorMax() != max) rect->SetAnchors(min, max);
  if (rect->sizeDelta() != Vec2(0)) rect->SetSizeDelta(Vec2(0));
  if (rect->anchoredPosition() != Vec2(0)) rect->SetAnchoredPosition(Vec2(0));
}

}  // namespace rg::ui
