#include "scenes/LevelScene.h"

#include "autoplay/AutoplayController.h"
#include "engine/core/World.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"
#include "scenes/ArenaDressings.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/BallMachineBuilder.h"
#include "scenes/BossTemplates.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/GameCanvas.h"
#include "scenes/KindDressings.h"
#include "scenes/MatchScene.h"
#include "scenes/OpponentArena.h"
#include "scenes/TutorialPrompt.h"
#include "services/AdController.h"

namespace rg {
namespace {

// The attackers a scene's squad is made of; the ball-machine and boss scenes bring their own.
enum class SquadKind { Normal, AlleyOop, Tramboline, Own };

// What a level scene brings beyond the shared arena.
struct LevelSceneContent {
  SquadKind squad = SquadKind::Normal;
  bool ballMachine = false;
  bool bosses = false;
};

std::vector<Template> Joined(std::vector<Template> a, const std::vector<Template>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The attacker templates of each squad and the scenery its kind plays among.
void FillSquad(World& world, GameController& controller, SquadKind squad) {
  switch (squad) {
    case SquadKind::Own:
      controller.enemyTypes = DunkerTemplates();
      break;
    case SquadKind::Normal:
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

// The boss scene's and the ball-machine scene's own pieces, and their banners.
void AddLevelKindContent(World& world, GameController& controller,
                         const LevelSceneContent& content) {
  if (content.bosses) {
    controller.enemyTypes = BossGroupTemplates();
    controller.singleBosses = SingleBossTemplates();
    controller.ballStand = BallStandTemplate();
    BuildSceneDressing(world, SceneDressing::BossStage);
  }
  if (content.ballMachine) {
    BuildBallMachine(world);
    BuildSceneDressing(world, SceneDressing::PracticeCorner);
  }
}

CameraFraming FramingOf(const LevelSceneContent& content) {
  if (content.bosses) return kBossFraming;
  return content.squad == SquadKind::Tramboline ? kTrampolineFraming : kCourtFraming;
}

LevelBanner BannerOf(const LevelSceneContent& content) {
  if (content.bosses) return LevelBanner::Boss;
  return content.ballMachine ? LevelBanner::Bonus : LevelBanner::None;
}

// Every level scene: the game canvas with the hub and its screens (built first: it brings the
// saved progress up to date before any other part reads it), the rewarded-video adapter, the
// match core's part (court, dressings, level controller, defenders, camera) and the opponents'
// part (basket, walls, squad), and the autoplay player, on when the run asks for it. The level
// controller decides the level when the scene's creation batch ends, so it is given the squad and
// the attacker templates here.
void BuildLevelScene(World& world, const LevelSceneContent& content) {
  const Object& canvas = BuildGameCanvas(world, {.levelBanner = BannerOf(content)});
  world.Instantiate(AdControllerTemplate());
  const MatchScene match =
      BuildMatchScene(world, {.isBoss = content.bosses, .framing = FramingOf(content)});
  OpponentArenaOptions arenaOptions;
  arenaOptions.trambolineLevel = content.squad == SquadKind::Tramboline;
  const OpponentArena arena = BuildOpponentArena(world, arenaOptions);
  GameController& controller = *match.controller;
  LinkLevelSlider(canvas, controller);
  controller.enemies = arena.squad;
  FillSquad(world, controller, content.squad);
  AddLevelKindContent(world, controller, content);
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
  BuildLevelScene(world, {.squad = SquadKind::Own, .ballMachine = true});
}
void BuildBossScene(World& world) {
  BuildLevelScene(world, {.squad = SquadKind::Own, .bosses = true});
}
void BuildTutorialScene(World& world) {
  BuildLevelScene(world, {});
  AttachTutorialPrompt(world);
}

}  // namespace rg
