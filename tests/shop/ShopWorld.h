#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/UiSystem.h"
#include "scenes/MatchScene.h"
#include "services/GameServices.h"
#include "services/ScriptedRewardedVideoService.h"
#include "state/ProgressStore.h"

namespace rg {

class MarketController;
class PlayerController;
class PreferenceStore;

// A normal level scene as the game builds it (game canvas with the shop, match core, squad, a
// ball), headless at 1080×1920 with videos answered by script. Progress lives in memory, or in
// an SQLite file when one is named, so that a second world can play the restarted game.
struct ShopOptions {
  std::string config = "{}";  // tuning values beyond "Show Tutorial" off
  std::filesystem::path storeFile;
  std::function<void(ProgressStore&)> progress;  // written before the scene is built
};

class ShopWorld {
 public:
  explicit ShopWorld(ShopOptions options = {});
  ~ShopWorld();
  ShopWorld(const ShopWorld&) = delete;
  ShopWorld& operator=(const ShopWorld&) = delete;

  void Frame() { world.Step(); }
  void Seconds(double seconds) { world.Advance(seconds); }
  // A finger on the middle of a UI element: down, a frame, up, a frame.
  void Tap(const Object& element);
  void Tap(const std::string& path) { Tap(Find(path)); }
  // A finger pressed on `element` and moved by `pixels` over `frames` frames, then lifted.
  void Drag(const Object& element, Vec2 pixels, int frames);
  // The element at `path` below the shop panel ("Content/Header/Close Button").
  Object& Find(const std::string& path) const;
  // The start panel's SHOP button.
  void OpenShop();
  // A side button of the shop: 0 players, 1 sneakers, 2 accessories, 3 balls.
  void OpenTab(int mainTab);

  MarketController& shop() const;
  PlayerController& defender() const;
  ProgressStore& progress() { return *progressStore_; }
  int coins();
  ScriptedRewardedVideoService& videos() { return *services->scriptedAds(); }

  World world;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();
  std::unique_ptr<Haptics> haptics = Haptics::Recording();
  std::unique_ptr<GameServices> services;
  MatchScene match;

 private:
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<ProgressStore> progressStore_;
};

// The names of the buttons on the shop's pages: "Content/Shelf/Accessories Tab/Hat Tab/..."
std::string ItemPath(const std::string& mainTab, const std::string& set, int item);

}  // namespace rg
