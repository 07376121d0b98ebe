#include "engine/ui/UiTweens.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace rg::ui {

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
  Color end = graphic.color;
  end.a = alpha;
  return TweenColor(graphic, end, duration);
}

TweenHandle TweenColor(Graphic& graphic, Color color, float duration) {
  // The start colour is the one the graphic has when the tween first runs.
  Graphic* target = &graphic;
  auto start = std::make_shared<Color>();
  auto started = std::make_shared<bool>(false);
  return tween::Value(graphic.object(), 0, 1, duration, [=](float t) {
    if (!*started) {
      *start = target->color;
      *started = true;
    }
    target->color = Lerp(*start, color, t);
  });
}

}  // namespace rg::ui
