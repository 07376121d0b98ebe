#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UiSystem.h"
#include "services/GameServices.h"

namespace rg {

class GameController;
class EnemiesController;
class Object;
class TutorialController;

// The real tutorial scene of a player on level 1 with "Show Tutorial" on: the game canvas and its
// hub, the arena, the level controller, the squad and the draw prompt. Headless; frames of 1/60 s.
class TutorialWorld {
 public:
  TutorialWorld();
  ~TutorialWorld();
  TutorialWorld(const TutorialWorld&) = delete;
  TutorialWorld& operator=(const TutorialWorld&) = delete;

  void Frame() { world.Step(); }
  // Frames until `done` holds or `seconds` of real time have passed; whether it held.
  template <class Done>
  bool RunUntil(Done&& done, double seconds);

  // PLAY on the start panel: the gameplay panel comes up and the level starts.
  void StartLevel();
  // A press and a release, a frame each, at the middle of a UI element.
  void Tap(const Object& element);
  // Runs until the squad opens the prompt and game time stands still.
  bool WaitForPrompt(double seconds = 20);
  // A finger down at `from`, moved through `via` a frame at a time, and up where it was last.
  void Draw(Vec2 from, std::initializer_list<Vec2> via);
  // The middle of the prompt's child `child` (1 start marker, 2 end marker) in window pixels.
  Vec2 MarkerCentre(int child);

  Object& prompt() const;
  Object& overlay() const;
  TutorialController& tutorial() const;
  GameController& controller() const;
  EnemiesController& squad() const;
  float timeScale() const { return world.time().timeScale; }

  World world;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<Haptics> haptics = Haptics::Recording();
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();
};

template <class Done>
bool TutorialWorld::RunUntil(Done&& done, double seconds) {
  const double end = world.time().unscaledTime + seconds;
  while (!done()) {
    if (world.time().unscaledTime >= end) return false;
    Frame();
  }
  return true;
}

}  // namespace rg
