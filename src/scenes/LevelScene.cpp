#include "scenes/LevelScene.h"

#include <vector>

#include "autoplay/AutoplayController.h"
#include "engine/core/World.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/BallMachineStandIn.h"
#include "scenes/GameCanvas.h"
#include "scenes/MatchScene.h"
#include "scenes/OpponentArena.h"
#include "scenes/TutorialPrompt.h"
#include "services/AdController.h"

namespace rg {
namespace {

// What a level scene brings beyond the shared arena.
struct LevelSceneContent {
  bool trambolineLevel = false;
  // Until the alley-oop passer, the ball machine and the bosses are built, dunkers stand in for
  // them, so that a level of that kind still loads and can be played through.
  bool standInPasser = false;
  bool standInBallMachine = false;
  bool standInBosses = false;
};

void StandInForMissingKinds(GameController& controller, const LevelSceneContent& content) {
  const std::vector<Template> dunkers = DunkerTemplates();
  if (content.standInPasser) controller.passerTypes = {dunkers.front()};
  if (content.standInBosses) {
    for (int i = 0; i < GameController::bossCount; ++i)
      controller.singleBosses.push_back(dunkers[static_cast<size_t>(i) % dunkers.size()]);
    controller.ballStand = Template{"Ball Stand", [](Object&) {}};
  }
  // Spawns the squad right after the controller's own creation step, which spawns nothing here.
  if (content.standInBallMachine) controller.object().AddComponent<BallMachineStandIn>();
}

// Every level scene: the game canvas with the hub and its screens (built first: it brings the
// saved progress up to date before any other part reads it), the rewarded-video adapter, the
// match core's part (court, dressings, level controller, defenders, camera) and the opponents'
// part (basket, walls, squad), and the autoplay player, on when the run asks for it. The level
// controller decides the level when the scene's creation batch ends, so it is given the squad and
// the attacker templates here.
void BuildLevelScene(World& world, const LevelSceneContent& content) {
  BuildGameCanvas(world);
  world.Instantiate(AdControllerTemplate());
  const MatchScene match = BuildMatchScene(world);
  OpponentArenaOptions arenaOptions;
  arenaOptions.trambolineLevel = content.trambolineLevel;
  const OpponentArena arena = BuildOpponentArena(world, arenaOptions);
  GameController& controller = *match.controller;
  controller.enemies = arena.squad;
  controller.enemyTypes = DunkerTemplates();
  StandInForMissingKinds(controller, content);
  auto& autoplay = controller.object().AddComponent<AutoplayController>();
  const auto* autoplaySwitch = world.Get<AutoplaySwitch>();
  autoplay.SetEnabled(autoplaySwitch && autoplaySwitch->on);
}

}  // namespace

void BuildNormalScene(World& world) {
  BuildLevelScene(world, {});
}
void BuildAlleyOopScene(World& world) {
  BuildLevelScene(world, {.standInPasser = true});
}
void BuildTrambolineScene(World& world) {
  BuildLevelScene(world, {.trambolineLevel = true});
}
void BuildBallMachineScene(World& world) {
  BuildLevelScene(world, {.standInBallMachine = true});
}
void BuildBossScene(World& world) {
  BuildLevelScene(world, {.standInBosses = true});
}
void BuildTutorialScene(World& world) {
  BuildLevelScene(world, {});
  AttachTutorialPrompt(world);
}

}  // namespace rg
