#pragma once

#include <string_view>

#include "engine/audio/Sound.h"

namespace rg {

// The game's sounds, in the order they are registered with the sound list.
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
// Registers every sound with its name and its synthesiser.
void RegisterGameSounds();

}  // namespace rg
