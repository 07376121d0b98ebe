/*
 * Builds a world around scripted services and drives it as a finger and a clock would. The
 * constructor installs the tuning values, the UI and the services, registers one shared scene
 * builder and writes the saved values; no scene is open until Open runs. After that Find and Tap
 * work on the canvas of the active scene, and the accessors look up the hub, the controllers and
 * the store anew on each call. A reference taken before a scene change must therefore not be used
 * after it.
 */
#include "FlowWorld.h"

#include <gtest/gtest.h>

#include "ChildPath.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "scenes/GameCanvas.h"
#include "services/AdController.h"
#include "state/ProgressKeys.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr const char* kSceneNames[] = {"Entry",       "Normal", "AlleyOop", "Tramboline",
                                       "BallMachine", "Boss",   "Tutorial"};
constexpr int kSounds = 9;
constexpr int kDressings = 5;

}  // namespace

FlowWorld::FlowWorld(FlowOptions options) {
  // Remote values are shared by the whole process, so those of an earlier test are dropped first.
  // Malformed JSON fails the test, yet default values are installed so that construction can
  // finish.
  RemoteVariables::Reset();
  std::string error;
  auto config = RemoteConfig::Parse(options.config, &error);
  EXPECT_TRUE(config) << error;
  RemoteVariables::Install(config ? *config : RemoteConfig());

  world.input().SetScreenSize({1080, 1920});
  ui = ui::UiSystem::Install(world);
  GameServicesSetup setup;
  // Scripted ads must be on here, since videos() dereferences the scripted service.
  setup.scriptedAds = true;
  services = std::make_unique<GameServices>(world, std::move(setup));
  world.Provide<Haptics>(haptics.get());
  world.Provide<AudioSystem>(audio.get());
  // Starts at 1, so index 0, "Entry", gets no builder; indexes 1 to 6 share one and differ only in
  // name.
  for (int index = 1; index < static_cast<int>(std::size(kSceneNames)); ++index)
    world.RegisterScene({index, kSceneNames[index], BuildLevelScene});
  if (options.progress) options.progress(progress());
}

// Members die in reverse order of declaration, audio and haptics before the world, so the world's
// pointers to them are cleared while both still exist.
FlowWorld::~FlowWorld() {
  // The adapter and the hub outlive these services in the world's own teardown.
  world.Provide<Haptics>(nullptr);
  world.Provide<AudioSystem>(nullptr);
  services.reset();
}

void FlowWorld::BuildLevelScene(World& w) {
  BuildGameCanvas(w);
  w.Instantiate(AdControllerTemplate());

  Object& controllerObject = w.CreateObject("Game Controller");
  controllerObject.SetTag("GameController");
  auto& controller = controllerObject.AddComponent<GameController>();
  for (int i = 0; i < kSounds; ++i)
    w.CreateObject("Sound " + std::to_string(i), &controllerObject).AddComponent<AudioSource>();
  Object& dressings = w.CreateObject("Environments");
  for (int i = 0; i < kDressings; ++i) w.CreateObject("Dressing", &dressings).SetActive(false);
  controller.environments = &dressings;
  Object& defender = w.CreateObject("Defender");
  defender.SetTag("Basketball Player Root");
  defender.AddComponent<PlayerController>();
  controller.players = {&defender};

  w.CreateObject("Player Follow Camera").AddComponent<VirtualCamera>();

  Object& squad = w.CreateObject("Enemies");
  squad.SetTag("Enemies");
  squad.AddComponent<EnemiesController>();
  controller.enemies = &squad;
  // Plain attackers (5 to 7 spawned) and pick-ups: the flow only counts them.
  const Template attacker{"Attacker", [](Object&) {}};
  controller.enemyTypes = {attacker};
  controller.passerTypes = {Template{"Passer", [](Object&) {}}};
  controller.singleBosses.assign(GameController::bossCount, Template{"Boss", [](Object&) {}});
  controller.ballStand = Template{"Ball Stand", [](Object&) {}};
  const Template pickup{"Pickup", [](Object&) {}};
  controller.inGameSneakers.assign(GameController::sneakerCount, pickup);
  controller.inGameHats.assign(GameController::hatCount, pickup);
  controller.inGameSleeves.assign(GameController::sleeveCount, pickup);
  controller.inGameBags.assign(GameController::bagCount, pickup);
}

void FlowWorld::Open(int sceneIndex) {
  world.LoadScene(sceneIndex);
  world.Step();
}

// Presses at the midpoint of two opposite corners: (440, 900) and (640, 1000) give (540, 950).
// Press and release each get a frame of their own. On an inactive element the assertion leaves
// only this function, and the calling test goes on.
void FlowWorld::Tap(const Object& element) {
  ASSERT_TRUE(element.activeInHierarchy()) << element.name() << " is not on screen";
  const auto corners = ui::RectTransform::Of(element)->WorldCorners();
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  world.input().PointerDown(centre);
  world.Step();
  world.input().PointerUp(centre);
  world.Step();
}

// A wrong path is recorded as a failure and the canvas itself is returned, because a reference
// cannot be null.
Object& FlowWorld::Find(const std::string& path) const {
  Object* object = FollowChildPath(world.FindWithTag("GameCanvas"), path);
  if (!object) {
    ADD_FAILURE() << "the game canvas has no " << path;
    return *world.FindWithTag("GameCanvas");
  }
  return *object;
}

ButtonHandler& FlowWorld::hub() const {
  return *ButtonHandler::instance;
}

GameController& FlowWorld::controller() const {
  return *world.FindWithTag("GameController")->GetComponent<GameController>();
}

EnemiesController& FlowWorld::squad() const {
  return *world.FindWithTag("Enemies")->GetComponent<EnemiesController>();
}

ProgressStore& FlowWorld::progress() {
  return Progress(world);
}

// The coin key comes from the hub, so this needs a live one; level() reads the store alone.
int FlowWorld::coins() {
  return progress().GetInt(hub().collectableNameInProgressStore);
}

int FlowWorld::level() {
  return progress().GetInt(keys::kLevel);
}

}  // namespace rg
