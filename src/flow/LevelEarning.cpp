/*
 * Reads the tuning values on every call; zero blocks pays the base alone.
 */
#include "flow/LevelEarning.h"

#include "state/RemoteVariables.h"

namespace rg {

int LevelEarningFor(int blockCount) {
  const RemoteValues& tuning = RemoteVariables::values();
  return tuning.levelEarning + blockCount * tuning.additionBlockEarning;
}

}  // namespace rg
