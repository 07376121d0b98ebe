#include "flow/LevelEarning.h"

#include "state/RemoteVariables.h"

namespace rg {

int LevelEarningFor(int blockCount) {
  const RemoteValues& tuning = RemoteVariables::values();
  return tuning.levelEarning + blockCount * tuning.additionBlockEarning;
}

int StarsFor(int blockCount, int basketCount) {
  const int blocks = blockCount > 0 ? blockCount : 0;
  const int plays = blocks + (basketCount > 0 ? basketCount : 0);
  if (plays == 0) return 1;
  // Compared in whole numbers, so exactly a third or two thirds earns the star.
  return 1 + (3 * blocks >= plays ? 1 : 0) + (3 * blocks >= 2 * plays ? 1 : 0);
}

}  // namespace rg
