/*
 * Maps a completed level to its token by index: level 30, at index 2, gives milestoneTokens[2].
 */
#include "services/Attribution.h"

namespace rg {

std::optional<std::string> Attribution::TokenFor(int completedLevel) const {
  for (size_t i = 0; i < kMilestoneLevels.size(); ++i)
    if (kMilestoneLevels[i] == completedLevel) return milestoneTokens[i];
  return std::nullopt;
}

}  // namespace rg
