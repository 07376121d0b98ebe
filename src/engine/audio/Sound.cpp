/*
 * Maps a SoundId to its name by position, so kNames must keep the enum's order; kCount and values
 * beyond it give "Unknown".
 */
#include "engine/audio/Sound.h"

#include <array>

namespace rg {

std::string_view SoundName(SoundId id) {
  static constexpr std::array<std::string_view, kSoundCount> kNames = {
      "Whistle",   "Swish",      "BlockThud",  "DunkSlam", "Collision", "WinFanfare",
      "LoseSting", "CrowdCheer", "CrowdGroan", "Coin",     "Click"};
  const auto index = static_cast<size_t>(id);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace rg
