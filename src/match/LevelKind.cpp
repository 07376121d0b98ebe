/*
 * Turns a level number into a level kind, and a kind into its scene index or name. The enum's
 * numeric order ties these together: it indexes kNames and, plus one, gives the build index, so
 * enum, names and scenes must be reordered together.
 */
#include "match/LevelKind.h"

#include <array>

#include "state/IndexRules.h"
#include "state/RemoteVariables.h"

namespace rg {

namespace {

constexpr std::array<std::string_view, 6> kNames{"Normal",      "AlleyOop", "Tramboline",
                                                 "BallMachine", "Boss",     "Tutorial"};

// Exact text only: the level order's entries are not trimmed.
LevelKind KindNamed(std::string_view name) {
  for (int i = 0; i < kLevelOrderSlots; ++i)
    if (kNames[i] == name) return static_cast<LevelKind>(i);
  return LevelKind::Normal;
}

}  // namespace

LevelKind ResolveLevelKind(int level, const RemoteValues& values) {
  // Level 7 takes slot (7 - 1) mod 5 = 1, the list's second entry.
  const LevelSlot slot = LevelSlotFor(level, values.showTutorial);
  if (slot.tutorial) return LevelKind::Tutorial;
  const auto& order = values.levelOrderArray;
  if (slot.slot >= static_cast<int>(order.size())) return LevelKind::Normal;
  return KindNamed(order[slot.slot]);
}

int SceneIndexOf(LevelKind kind) {
  return static_cast<int>(kind) + 1;
}

std::string_view LevelKindName(LevelKind kind) {
  return kNames[static_cast<int>(kind)];
}

}  // namespace rg
