#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Math.h"

namespace rg {

class AutoplayController;
class ButtonHandler;
class EnemiesController;
class GameController;
class GamePlayPanelController;
class Object;
class PlayerController;

// The whole game, headless, as a player starts it: a fresh data folder, tuning values from a
// config file, the entry scene, and then the level scene of the saved level with its start
// panel on screen. Input goes through the pointer in window pixels.
struct LevelHostOptions {
  int level = 1;
  bool showTutorial = false;
  // More tuning values (JSON object members, without the braces).
  std::string config;
  bool autoplay = false;
  // The world's generator seed; 0 keeps the host's own.
  long seed = 0;
};

class LevelHost {
 public:
  explicit LevelHost(const LevelHostOptions& options = {});
  ~LevelHost();
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;

  World& world() { return host_->world(); }
  GameHost& host() { return *host_; }

  void Frame() { host_->StepFrame(); }
  void Seconds(double seconds);
  // Frames until `done` holds or `seconds` of game time have passed; whether it held.
  template <class Done>
  bool RunUntil(Done&& done, double seconds);

  // A finger on the middle of the game canvas element at `path` (names below the canvas):
  // down for a frame, then up.
  void Tap(const std::string& path);
  // Down at `from`, one held frame at `to`, up.
  void Swipe(Vec2 from, Vec2 to);
  // The swipe that launches the defender along `direction` (x toward the basket, y up).
  void SwipeToward(Vec2 direction);
  // PLAY on the start panel: the gameplay panel comes up and the level starts.
  void StartLevel();

  Object* Find(const std::string& path);
  ButtonHandler& hub();
  GameController& controller();
  PlayerController& defender();
  EnemiesController& squad();
  GamePlayPanelController& hud();
  AutoplayController& autoplay();
  // The squad's children (the attackers spawned for the level), in queue order.
  std::vector<Object*> attackers();
  // What the hub reported as fail reasons, in order.
  std::vector<std::string> failReasons();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<GameHost> host_;
};

template <class Done>
bool LevelHost::RunUntil(Done&& done, double seconds) {
  const double end = world().time().unscaledTime + seconds;
  while (!done()) {
    if (world().time().unscaledTime >= end) return false;
    Frame();
  }
  return true;
}

}  // namespace rg
