#pragma once

namespace rg {

// The engine's clocks. Scaled time stops when timeScale is 0; unscaled (real)
// time always runs. Everything advances only through World::Step.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
  // A long stall (a debugger, a slow disk) must not make physics catch up for seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double time = 0;
  float deltaTime = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  double fixedTime = 0;
  float fixedDeltaTime = kFixedDeltaTime;
  float timeScale = 1;
  long frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace rg
