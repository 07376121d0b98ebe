#pragma once

#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/World.h"
#include "state/ProgressStore.h"

namespace rg {

class AudioSystem;
class ConfigFetcher;
class GameServices;
class Haptics;
class PhysicsWorld;
class PreferenceStore;
struct ServiceSettings;
namespace ui {
class UiSystem;
}

// One run of the game: the data directory, the saved progress, the tuning
// values, the world with its systems and services, and the scene table.
// The executable, the automation driver and the end-to-end tests all start
// the game through it, headless or for a window.
class GameHost {
 public:
  explicit GameHost(const AppOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Opens the entry scene, as launching the app does.
  void Boot();
  // One headless frame at the fixed frame time.
  void StepFrame() { world_.Step(); }

  World& world() { return world_; }
  ProgressStore& progress() { return *progress_; }
  GameServices& services() { return *services_; }
  Haptics& haptics() { return *haptics_; }
  AudioSystem& audio() { return *audio_; }
  ui::UiSystem& ui() { return *ui_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const AppOptions& options() const { return options_; }

 private:
  void StartConfigFetch(const ServiceSettings& settings);

  AppOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<ConfigFetcher> configFetch_;
  World world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<ui::UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<GameServices> services_;
};

}  // namespace rg
