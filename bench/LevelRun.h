// The game's run for benchmarks: every system of a headless run, a normal
// level opened and started as the player would.
#pragma once

#include <functional>
#include <memory>

#include "autoplay/AutoplayController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UiSystem.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "scenes/SceneTable.h"
#include "services/GameServices.h"
#include "state/MemoryPreferenceStore.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"
#include "state/ProgressStore.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"

namespace rg::bench {

// What a run sets up before its first scene, as the game host does, without a data folder.
// `beforePhysics` may add systems that run before the simulation's.
struct Run {
  explicit Run(const std::function<void(World&)>& beforePhysics = {}) : progress(preferences) {
    RemoteVariables::Reset();
    RemoteVariables::Install(*RemoteConfig::Parse(
        R"({"Show Tutorial": false, "Level Order": "Normal,Normal,Normal,Normal,Normal"})"));
    world.Provide<ProgressStore>(&progress);
    if (beforePhysics) beforePhysics(world);
    physics = PhysicsWorld::Install(world);
    ui = ui::UiSystem::Install(world);
    world.Provide<AudioSystem>(audio.get());
    world.Provide<Haptics>(haptics.get());
    world.Provide<AutoplaySwitch>(&autoplay);
    GameServicesSetup setup;
    setup.scriptedAds = true;
    services = std::make_unique<GameServices>(world, std::move(setup));
    RegisterGameScenes(world);
    InitializeProgressStore(progress, false, "Collectable", "Point");
  }
  ~Run() {
    world.Clear();
    services.reset();
    ui.reset();
    physics.reset();
  }

  MemoryPreferenceStore preferences;
  ProgressStore progress;
  World world;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();
  std::unique_ptr<Haptics> haptics = Haptics::Recording();
  AutoplaySwitch autoplay{true};
  std::unique_ptr<GameServices> services;
};

// Opens a level scene for `level` (its first frame included).
inline void OpenLevel(Run& run, int level, int scene = kNormalScene) {
  run.progress.SetInt(keys::kLevel, level);
  run.world.LoadScene(scene);
  run.world.Step();
}

// Presses play on the open level: its controller, or none when the scene has no play button.
inline const GameController* StartLevel(World& world) {
  if (!ButtonHandler::instance) return nullptr;
  ButtonHandler::instance->StartGame();
  return world.FindWithTag(GameController::kTag)->GetComponent<GameController>();
}

}  // namespace rg::bench
