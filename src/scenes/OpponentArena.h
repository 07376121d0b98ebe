#pragma once

#include <vector>

#include "scenes/RimAssembly.h"

namespace rg {

class EnemiesController;
class Object;
class World;

struct OpponentArenaOptions {
  // The trampoline scene's queue starts further back.
  bool trambolineLevel = false;
};

// The opponents' part of a level scene: the basket (rim, backboard, pole, net), the
// see-through walls that flash when the defender bumps into them, and the empty squad object
// (tag "Enemies") that the level controller fills with attackers. The level controller's
// `enemies` must be pointed at `squad`.
struct OpponentArena {
  RimAssembly basket;
  std::vector<Object*> walls;
  Object* squad = nullptr;
  EnemiesController* squadController = nullptr;
};

OpponentArena BuildOpponentArena(World& world, const OpponentArenaOptions& options = {});

}  // namespace rg
