/*
 * Fills the level's squad on creation with enemyCount attackers from randomly drawn templates, or
 * logs an error and adds none if the controller, squad or templates are missing.
 */
#include "scenes/BallMachineStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "match/GameController.h"

namespace rg {

void BallMachineStandIn::OnCreate() {
  const auto* controller = object().GetComponent<GameController>();
  if (!controller || !controller->enemies || controller->enemyTypes.empty()) {
    Log::Error("the ball-machine stand-in needs the level controller with a squad and templates");
    return;
  }
  // Not zero here, since an empty list has already returned.
  const int kinds = static_cast<int>(controller->enemyTypes.size());
  for (int i = 0; i < controller->enemyCount; ++i)
    world().Instantiate(controller->enemyTypes[world().random().Range(0, kinds)],
                        controller->enemies.get());
}

}  // namespace rg
