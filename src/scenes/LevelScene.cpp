#include "scenes/LevelScene.h"

#include <vector>

#include "engine/core/World.h"
#include "match/AutoplayController.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/BallMachineStandIn.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/GameCanvas.h"
#include "scenes/KindDressings.h"
#include "scenes/MatchScene.h"
#include "scenes/OpponentArena.h"
#include "scenes/TutorialPrompt.h"
#include "services/AdController.h"

namespace rg {
namespace {

// What a level scene brings beyond the shared arena.
enum class SquadKind { Normal, AlleyOop, Tramboline, Tutorial };
struct LevelSceneContent {
  SquadKind squad = SquadKind::Normal;
  // Until the ball machine and the bosses are built, dunkers stand in for them, so that a level
  // of that kind still loads and can be played through.
  bool standInBallMachine = false;
  bool standInBosses = false;
};

std::vector<Template> Joined(std::vector<Template> a, const std::vector<Template>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The attacker templates of each squad and the scenery its kind plays among.
void FillSquad(World& world, GameController& controller, SquadKind squad) {
  switch (squad) {
    case SquadKind::Normal:
    case SquadKind::Tutorial:
      controller.enemyTypes = Joined(DunkerTemplates(), ShooterTemplates());
      BuildFinishedShootersLine(world);
      break;
    case SquadKind::AlleyOop:
      controller.enemyTypes = AlleyOopDunkerTemplates();
      controller.passerTypes = PasserTemplates();
      BuildPasserSpot(world);
      break;
    case SquadKind::Tramboline:
      controller.enemyTypes = TrampolinePlayerTemplates();
      BuildTrampoline(world);
      BuildJumper(world, kDefenderHome);
      break;
  }
}

void StandInForMissingKinds(GameController& controller, const LevelSceneContent& content) {
  const std::vector<Template> dunkers = DunkerTemplates();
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
  arenaOptions.trambolineLevel = content.squad == SquadKind::Tramboline;
  const OpponentArena arena = BuildOpponentArena(world, arenaOptions);
  GameController& controller = *match.controller;
  controller.enemies = arena.squad;
  FillSquad(world, controller, content.squad);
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
  BuildLevelScene(world, {.squad = SquadKind::AlleyOop});
}
void BuildTrambolineScene(World& world) {
  BuildLevelScene(world, {.squad = SquadKind::Tramboline});
}
void BuildBallMachineScene(World& world) {
  BuildLevelScene(world, {.standInBallMachine = true});
}
void BuildBossScene(World& world) {
  BuildLevelScene(world, {.standInBosses = true});
}
void BuildTutorialScene(World& world) {
  BuildLevelScene(world, {.squad = SquadKind::Tutorial});
  AttachTutorialPrompt(world);
}

}  // namespace rg
