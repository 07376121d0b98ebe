/*
 * Turns a level number into the kind of level to play, from the tutorial rule or the remote order
 * list, and gives a kind its scene index and name. The order of the name table must match the
 * enumerators, since index and kind are cast into one another.
 */
#include "flow/LevelKind.h"

#include <array>

#include "state/RemoteVariables.h"

namespace rg {

namespace {

constexpr int kLevelKindCycle = 5;
constexpr std::array<std::string_view, 6> kNames{"Normal",      "AlleyOop", "Tramboline",
                                                 "BallMachine", "Boss",     "Tutorial"};

LevelKind KindNamed(std::string_view name) {
  for (int i = 0; i < kLevelKindCycle; ++i)
    if (kNames[i] == name) return static_cast<LevelKind>(i);
  return LevelKind::Normal;
}

}  // namespace

std::optional<LevelKind> ResolveLevelKind(int level, const RemoteValues& values) {
  if (level < 0) return std::nullopt;
  if (level <= 1 && values.showTutorial) return LevelKind::Tutorial;
  // Level 7 gives 6 % 5 = 1, the order list's second entry.
  const int slot = level <= 1 ? 0 : (level - 1) % kLevelKindCycle;
  const auto& order = values.levelOrderArray;
  if (slot >= static_cast<int>(order.size())) return LevelKind::Normal;
  return KindNamed(order[slot]);
}

int SceneIndexOf(LevelKind kind) {
  return static_cast<int>(kind) + 1;
}

std::string_view LevelKindName(LevelKind kind) {
  return kNames[static_cast<int>(kind)];
}

}  // namespace rg
