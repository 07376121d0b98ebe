#pragma once

#include "engine/core/Tween.h"

namespace rg::ui {

class Graphic;

// Tweens of a graphic's colour from the colour it has when the tween first
// runs; they die with its object and ease like every tween (SetEase to change). The object's scale
// is tweened with tween::Scale and its position with tween::Move.
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle TweenColor(Graphic& graphic, Color color, float duration);

}  // namespace rg::ui
