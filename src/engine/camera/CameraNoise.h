#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace rg {

// Shake for the virtual camera on the same object. Both gains 0 = still;
// a short shake sets both to 1.5 for a quarter of a second. Smooth,
// deterministic noise in real time (it shakes while the game is paused).
class CameraNoise : public Copyable<CameraNoise> {
 public:
  std::string_view TypeName() const override { return "CameraNoise"; }
  void Describe(Inspector& inspector) override;

  float amplitudeGain = 0;
  float frequencyGain = 0;
  Vec3 positionAmplitude{0.04f, 0.04f, 0.02f};  // metres at gain 1
  Vec3 rotationAmplitudeDegrees{0.8f, 0.8f, 0.5f};
  float baseFrequency = 6;  // hertz at gain 1

  // Advances the noise clock and offsets the state.
  void Apply(CameraState& state, float unscaledDeltaTime);

 private:
  double phase_ = 0;
};

}  // namespace rg
