#pragma once

#include <string_view>
#include <vector>

namespace rg {

// The game's sounds, all synthesised at start-up.
enum class SoundId {
  Whistle,
  Swish,
  BlockThud,
  DunkSlam,
  Collision,
  WinFanfare,
  LoseSting,
  CrowdCheer,
  CrowdGroan,
  Coin,
  Click,
  kCount
};

inline constexpr int kSoundCount = static_cast<int>(SoundId::kCount);

// "Whistle", "Swish", ... (logs, the automation driver).
std::string_view SoundName(SoundId id);

// Mono samples in -1..1 at `sampleRate` frames per second.
struct SoundClip {
  int sampleRate = 44100;
  std::vector<float> samples;

  double durationSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
  }
};

}  // namespace rg
