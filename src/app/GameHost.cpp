/*
 * Builds the world and what surrounds it, in dependency order: storage, tuning values, engine
 * systems, services, then the scene table. The world is handed plain pointers to several objects
 * that the host owns, so teardown has to empty the world first. No scene is loaded until Boot or a
 * driver command asks for one.
 */
#include "app/GameHost.h"

#include "autoplay/AutoplayController.h"
#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UiSystem.h"
#include "scenes/SceneTable.h"
#include "services/GameServices.h"
#include "state/ConfigFetcher.h"
#include "state/DataDirectory.h"
#include "state/MemoryPreferenceStore.h"
#include "state/RemoteConfigLoader.h"
#include "state/RemoteVariables.h"
#include "state/SqlitePreferenceStore.h"

namespace rg {
namespace {

std::unique_ptr<PreferenceStore> OpenPreferences(const std::optional<std::filesystem::path>& dir) {
  if (!dir) {
    Log::Error("no usable data directory: progress is kept in memory for this run");
    return std::make_unique<MemoryPreferenceStore>();
  }
  return std::make_unique<SqlitePreferenceStore>(ProgressFilePath(*dir));
}

}  // namespace

GameHost::GameHost(const AppOptions& options) : options_(options) {
  RegisterGameContent();
  const auto prepared = PrepareDataDirectory(options.dataDir.value_or(""));
  // Stays empty when no directory could be prepared, which also rules out the config fetch.
  if (prepared) dataDir_ = *prepared;
  preferences_ = OpenPreferences(prepared);
  progress_ = std::make_unique<ProgressStore>(*preferences_);

  // Tuning values are read once per run, before any scene asks for them.
  RemoteVariables::Reset();
  std::optional<std::filesystem::path> configFile;
  if (options.configFile) configFile = *options.configFile;
  RemoteVariables::Install(LoadRemoteConfig(configFile, dataDir_));

  // Seed 0 means no seed was asked for, and the generator is left as it is.
  if (options.seed != 0) world_.random().Seed(static_cast<uint64_t>(options.seed));
  world_.Own(std::make_unique<AutoplaySwitch>(AutoplaySwitch{options.autoplay}));
  world_.Provide<ProgressStore>(progress_.get());
  physics_ = PhysicsWorld::Install(world_);
  ui_ = ui::UiSystem::Install(world_);
  // A driver run gets no real devices even when it has a window; its haptics are recorded, which
  // is what the "haptics" command lists.
  const bool devices = !options.headless && !options.driver;
  audio_ = devices ? AudioSystem::OpenDevice() : AudioSystem::Headless();
  world_.Provide<AudioSystem>(audio_.get());
  haptics_ = devices ? Haptics::OpenDevice() : Haptics::Recording();
  world_.Provide<Haptics>(haptics_.get());

  GameServicesSetup setup;
  std::optional<std::filesystem::path> settingsFile;
  if (options.settingsFile) settingsFile = *options.settingsFile;
  setup.settings = LoadServiceSettings(settingsFile, prepared, options.adsAvailable);
  setup.dataDir = prepared;
  setup.scriptedAds = options.driver;
  setup.linkOpener = devices ? LinkOpener::System() : LinkOpener::Recording();
  // Must come before the services are made, since setup is moved into them. This run's tuning
  // values are already installed by now.
  StartConfigFetch(setup.settings);
  services_ = std::make_unique<GameServices>(world_, std::move(setup));

  RegisterGameScenes(world_);
}

GameHost::~GameHost() {
  // Components leave their systems while those still exist.
  world_.Clear();
  // The reverse of the order in which they were set up, while the world they were given still
  // exists.
  services_.reset();
  ui_.reset();
  physics_.reset();
}

// Kept apart from construction so that a driver script can still set tuning values before the
// first scene reads them.
void GameHost::Boot() {
  world_.LoadScene(kEntryScene);
}

void GameHost::StartConfigFetch(const ServiceSettings& settings) {
  // The option wins over the settings even when it is empty, so an empty option turns the fetch
  // off. In that case no ConfigFetcher is provided to the world.
  const std::string url = options_.configUrl.value_or(settings.remoteConfigUrl);
  if (url.empty() || dataDir_.empty()) return;
  ConfigFetchOptions fetch;
  fetch.url = url;
  fetch.dataDirectory = dataDir_;
  configFetch_ = std::make_unique<ConfigFetcher>(std::move(fetch));
  world_.Provide<ConfigFetcher>(configFetch_.get());
}

}  // namespace rg
