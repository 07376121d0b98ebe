#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UiSystem.h"
#include "services/GameServices.h"
#include "services/ScriptedRewardedVideoService.h"

namespace rg {

class ButtonHandler;
class GameController;
class EnemiesController;
class ProgressStore;

// The game's seven scenes, each a level scene of its own name as small as the flow needs: the
// game canvas (hub and every panel), the rewarded-video adapter, the level controller with its
// sounds, dressings and one defender, and a squad the controller fills with plain attackers. Videos
// are answered by script; analytics are kept in memory.
struct FlowOptions {
  std::string config = "{}";  // remote tuning values, JSON
  // Saved values written before the first scene is built.
  std::function<void(ProgressStore&)> progress;
};

class FlowWorld {
 public:
  explicit FlowWorld(FlowOptions options = {});
  ~FlowWorld();
  FlowWorld(const FlowWorld&) = delete;
  FlowWorld& operator=(const FlowWorld&) = delete;

  // Opens a scene and runs its first frame; the hub may ask for another scene at its creation,
  // which then opens at the end of the next frame.
  void Open(int sceneIndex);
  void Seconds(double seconds) { world.Advance(seconds); }
  // A finger on the middle of a UI element: down, a frame, up, a frame.
  void Tap(const Object& element);
  // The named element of the game canvas (a path of names below it, "Start Panel/Content").
  Object& Find(const std::string& path) const;

  ButtonHandler& hub() const;
  GameController& controller() const;
  EnemiesController& squad() const;
  ProgressStore& progress();
  int coins();
  int level();
  Analytics& analytics() { return services->analytics(); }
  ScriptedRewardedVideoService& videos() { return *services->scriptedAds(); }

  World world;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<Haptics> haptics = Haptics::Recording();
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();

 private:
  static void BuildLevelScene(World& world);
};

}  // namespace rg
