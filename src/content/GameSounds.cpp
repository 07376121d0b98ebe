/*
 * Names the game's sounds and registers them with the engine's sound list, each with a callback
 * that synthesises it at the sample rate it is given.
 */
#include "content/GameSounds.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/SoundSynth.h"

namespace rg {

std::string_view SoundName(SoundId id) {
  // Follows SoundId's order; a name in the wrong place would label another sound.
  static constexpr std::array<std::string_view, kSoundCount> kNames = {
      "Whistle",   "Swish",      "BlockThud",  "DunkSlam", "Collision", "WinFanfare",
      "LoseSting", "CrowdCheer", "CrowdGroan", "Coin",     "Click"};
  const auto index = static_cast<size_t>(id);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

void RegisterGameSounds() {
  std::vector<SoundList::Entry> sounds;
  for (int i = 0; i < kSoundCount; ++i) {
    const auto id = static_cast<SoundId>(i);
    sounds.push_back(
        {std::string(SoundName(id)), [id](int rate) { return SynthesizeSound(id, rate); }});
  }
  SoundList::Register(std::move(sounds));
}

}  // namespace rg
