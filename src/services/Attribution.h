#pragma once

#include <array>
#include <optional>
#include <string>

namespace rg {

// The levels whose completion the attribution service hears about, in token order.
inline constexpr std::array<int, 5> kMilestoneLevels{10, 20, 30, 40, 50};

// The five milestone tokens (settings) and the rule that picks one.
struct Attribution {
  std::array<std::string, 5> milestoneTokens;

  // The token of the milestone a completed level reaches; none for every other level.
  std::optional<std::string> TokenFor(int completedLevel) const;
};

}  // namespace rg
