/*
 * Assembles a normal level straight from the scene builders, without the game host or its boot.
 * The constructor installs tuning values and engine systems, then loads one registered scene whose
 * builder fills `match` and `arena`, which the tests read directly.
 */
#include "LevelWorld.h"

#include "match/GameController.h"
#include "match/PlayerController.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/GameCanvas.h"
#include "state/ProgressStore.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

// The config must parse, since the result is dereferenced at once. The builder saves the level and
// character before it builds the match scene, and links the arena's squad to the controller
// afterwards.
LevelWorld::LevelWorld(int level, const std::string& config, int character) {
  RemoteVariables::Reset();
  RemoteVariables::Install(*RemoteConfig::Parse(config));
  physics = PhysicsWorld::Install(world);
  ui = ui::UiSystem::Install(world);
  audio = AudioSystem::Headless();
  world.Provide<AudioSystem>(audio.get());
  world.RegisterScene({1, "Normal", [this, level, character](World& w) {
                         const Object& canvas = BuildGameCanvas(w);
                         ProgressStore& progress = Progress(w);
                         progress.SetInt("Level", level);
                         progress.SetInt("lastSelectedOwnedPlayer", character);
                         match = BuildMatchScene(w);
                         LinkLevelSlider(canvas, *match.controller);
                         arena = BuildOpponentArena(w);
                         match.controller->enemies = arena.squad;
                         match.controller->enemyTypes = DunkerTemplates();
                       }});
  world.LoadScene(1);
}

LevelWorld::~LevelWorld() {
  // Objects must go while physics, UI and audio still exist, because those members are destroyed
  // before `world`. The loop walks a copy, so changes to the world's own list cannot disturb it.
  for (auto& root : std::vector(world.roots())) root->Destroy();
  RemoteVariables::Reset();
}

PlayerController& LevelWorld::defender() const {
  return *match.controller->player->GetComponent<PlayerController>();
}

void LevelWorld::Swipe(Vec2 from, Vec2 to) {
  world.input().PointerDown(from);
  Frame();
  world.input().PointerMove(to);
  Frame();
  world.input().PointerUp(to);
  Frame();
}

}  // namespace rg
