#include "engine/camera/CameraNoise.h"

#include <cmath>

namespace rg {
namespace {

// Two sines per channel at unrelated rates and phases: smooth, never periodic
// enough to read as a wobble, and the same in every run.
constexpr float kRates[6][2] = {{1.00f, 2.31f}, {0.87f, 1.93f}, {1.13f, 2.71f},
                                {0.93f, 2.17f}, {1.07f, 1.79f}, {0.81f, 2.53f}};
constexpr float kPhases[6] = {0.0f, 1.7f, 3.1f, 4.4f, 0.9f, 2.6f};

float Channel(int i, double phase) {
  const double a = 2 * M_PI * phase * kRates[i][0] + kPhases[i];
  const double b = 2 * M_PI * phase * kRates[i][1] + kPhases[i] * 1.3;
  return static_cast<float>(0.65 * std::sin(a) + 0.35 * std::sin(b));
}

}  // namespace

void CameraNoise::Describe(Inspector& inspector) {
  inspector.Field("amplitudeGain", amplitudeGain);
  inspector.Field("frequencyGain", frequencyGain);
}

void CameraNoise::Apply(CameraState& state, float unscaledDeltaTime) {
  phase_ += static_cast<double>(unscaledDeltaTime) * baseFrequency * frequencyGain;
  if (amplitudeGain == 0) return;
  const Vec3 offset = amplitudeGain * positionAmplitude *
                      Vec3(Channel(0, phase_), Channel(1, phase_), Channel(2, phase_));
  const Vec3 turn = amplitudeGain * rotationAmplitudeDegrees *
                    Vec3(Channel(3, phase_), Channel(4, phase_), Channel(5, phase_));
  state.position += state.rotation * offset;
  state.rotation = state.rotation * EulerToQuat(turn);
}

}  // namespace rg
