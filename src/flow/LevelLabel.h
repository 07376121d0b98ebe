#pragma once

#include <string>

namespace rg {

// The level as the screens show it: "Tutorial" for level 0, otherwise two blanks and the number.
inline std::string LevelLabel(int level) {
  return level == 0 ? "Tutorial" : "  " + std::to_string(level);
}

}  // namespace rg
