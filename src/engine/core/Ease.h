#pragma once

namespace rg {

enum class Ease {
  Linear,
  OutQuad,
  InQuad,
  InOutQuad,
  OutCubic,
  InCubic,
  InOutCubic,
  OutBack,
  InOutSine
};

// The tweening facility's default easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace rg
