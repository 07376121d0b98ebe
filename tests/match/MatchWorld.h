#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "services/Analytics.h"

namespace rg {

class ButtonHandler;
class GameController;
class PlayerController;
class ProgressStore;

// A small level scene for the match tests: a hub with its gameplay panel, the
// level controller with its nine sounds and five dressings, a squad, a floor,
// a follow camera and a few one-body defenders. Attacker templates are plain
// objects named "Attacker <n>", so a spawn order reads as names.
struct MatchOptions {
  std::string config = "{}";  // remote tuning values, JSON
  int level = 6;              // a "Normal" level past the tutorial
  int sceneIndex = 1;
  std::string sceneName = "Normal";
  int defenders = 3;
  int attackerKinds = 4;
  int pickupsPerCategory = 11;
  bool gamePlayPanelShown = true;
  // Saved values written before the scene is built.
  std::function<void(ProgressStore&)> progress;
  // Scene data set on the controller before its creation (boss templates, flags).
  std::function<void(GameController&)> sceneData;
};

class MatchWorld {
 public:
  explicit MatchWorld(MatchOptions options = {});
  ~MatchWorld();
  MatchWorld(const MatchWorld&) = delete;
  MatchWorld& operator=(const MatchWorld&) = delete;

  // One frame each, at the fixed physics step so that one frame is one physics step.
  void Press(Vec2 pixel);
  void Move(Vec2 pixel);
  void Release(Vec2 pixel);
  void Frame();
  void Seconds(double seconds);
  // Press, one held frame at `to`, release.
  void Swipe(Vec2 from, Vec2 to);

  GameController& controller() const;
  PlayerController& defender() const;
  Object& squad() const;
  std::vector<std::string> SquadNames() const;
  // Root objects whose name starts with `prefix` (spawned pick-ups, passers, texts).
  std::vector<Object*> RootsNamed(const std::string& prefix) const;
  std::vector<SoundId> SoundsPlayed() const {
    std::vector<SoundId> sounds;
    for (SoundKey sound : audio->playLog()) sounds.push_back(static_cast<SoundId>(sound.index()));
    return sounds;
  }
  // The fail reasons the hub reported, in order.
  std::vector<std::string> FailReasons() const;

  static constexpr float kFrameSeconds = 0.02f;

  World world;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<AudioSystem> audio;
  Analytics analytics;
  ButtonHandler* hub = nullptr;
  Object* gamePlayPanel = nullptr;

 private:
  void BuildScene(const MatchOptions& options);
  GameController* controller_ = nullptr;
  Object* squad_ = nullptr;
};

// A defender with the real layout on a single rigid body (inactive, at x = 9): root
// (PlayerController), child 0 extras, child 1 ragdoll root -> child 0 body -> children left
// foot, right foot, upper body (upright force; its child the right hand); child 2 the model
// with the animator. 6 sneakers of two feet each, 11 hats, bags and sleeves.
Object& BuildTestDefender(World& world, int index);

// The templates the fixture gives the controller.
Template NamedTemplate(const std::string& name);

}  // namespace rg
