#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "scenes/MatchScene.h"
#include "scenes/OpponentArena.h"

namespace rg {

class PlayerController;

// A whole normal level built from the real scene parts: the game canvas, the match core's
// part, the opponents' arena and their dunkers. Frames are one physics step (0.02 s).
class LevelWorld {
 public:
  static constexpr float kFrameSeconds = 0.02f;

  explicit LevelWorld(int level = 6, const std::string& config = "{}", int character = 0);
  ~LevelWorld();
  LevelWorld(const LevelWorld&) = delete;
  LevelWorld& operator=(const LevelWorld&) = delete;

  void Frame() { world.Step(kFrameSeconds); }
  void Seconds(double seconds) { world.Advance(seconds, kFrameSeconds); }
  void Swipe(Vec2 from, Vec2 to);

  GameController& controller() const { return *match.controller; }
  PlayerController& defender() const;

  World world;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<AudioSystem> audio;
  MatchScene match;
  OpponentArena arena;
};

}  // namespace rg
