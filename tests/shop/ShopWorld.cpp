/*
 * Builds the level scene that the shop tests play in, and turns test steps into pointer input and
 * frames. The constructor works in a fixed order: tuning values, progress store, services, seeded
 * progress, then the scene, which reads all of them. Tap and Drag feed the input and step the
 * world, while Find and the getters look objects up afresh on each call. The destructor takes the
 * scene down while the services still exist.
 */
#include "ShopWorld.h"

#include <gtest/gtest.h>

#include "ChildPath.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "scenes/BallTemplate.h"
#include "scenes/GameCanvas.h"
#include "services/AdController.h"
#include "shop/MarketController.h"
#include "state/MemoryPreferenceStore.h"
#include "state/ProgressKeys.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"
#include "state/SqlitePreferenceStore.h"

namespace rg {

ShopWorld::ShopWorld(ShopOptions options) {
  // Tuning values are shared by the whole process, so those of an earlier test are dropped here
  // and again in the destructor.
  RemoteVariables::Reset();
  std::string config = options.config;
  // The tutorial switch goes in right after the opening brace, with a comma only if something
  // follows: {"A": 1} becomes {"Show Tutorial": false, "A": 1}. An empty config must be written
  // exactly as "{}" to be recognised.
  config.insert(config.find('{') + 1,
                config == "{}" ? R"("Show Tutorial": false)" : R"("Show Tutorial": false, )");
  std::string error;
  auto parsed = RemoteConfig::Parse(config, &error);
  EXPECT_TRUE(parsed) << error;
  // A config that fails to parse has already marked the test as failed; an empty one lets the
  // construction finish.
  RemoteVariables::Install(parsed ? *parsed : RemoteConfig());

  if (options.storeFile.empty())
    preferences_ = std::make_unique<MemoryPreferenceStore>();
  else
    preferences_ = std::make_unique<SqlitePreferenceStore>(options.storeFile);
  progressStore_ = std::make_unique<ProgressStore>(*preferences_);
  world.Provide<ProgressStore>(progressStore_.get());
  world.input().SetScreenSize({1080, 1920});
  physics = PhysicsWorld::Install(world);
  ui = ui::UiSystem::Install(world);
  GameServicesSetup setup;
  setup.scriptedAds = true;
  services = std::make_unique<GameServices>(world, std::move(setup));
  world.Provide<Haptics>(haptics.get());
  world.Provide<AudioSystem>(audio.get());
  if (options.progress) {
    // Written before the callback runs, so the callback may override both. Without a callback
    // nothing is written, which leaves the records of a reopened file as they were.
    progress().SetFloat(keys::kVersion, 1.61f);
    progress().SetInt(keys::kLevel, 1);
    options.progress(progress());
  }
  world.RegisterScene({1, "Normal", [this](World& w) {
                         BuildGameCanvas(w);
                         w.Instantiate(AdControllerTemplate());
                         match = BuildMatchScene(w);
                         Object& squad = w.CreateObject("Enemies");
                         squad.SetTag("Enemies");
                         squad.AddComponent<EnemiesController>();
                         match.controller->enemies = &squad;
                         // An attacker type that builds nothing: the squad has an entry to work
                         // with, but no real opponents take part.
                         match.controller->enemyTypes = {Template{"Attacker", [](Object&) {}}};
                         w.Instantiate(BallTemplate(), Vec3(20, 1, 0), Quat(1, 0, 0, 0));
                       }});
  world.LoadScene(1);
  world.Step();
}

ShopWorld::~ShopWorld() {
  // The loop runs over a copy, because destroying objects can change the world's own list of
  // roots. The step afterwards lets the destruction finish while services, haptics and audio are
  // still there.
  for (auto& root : std::vector(world.roots())) root->Destroy();
  world.Step();
  world.Provide<Haptics>(nullptr);
  world.Provide<AudioSystem>(nullptr);
  services.reset();
  RemoteVariables::Reset();
}

void ShopWorld::Tap(const Object& element) {
  // A failed assertion leaves only this function: no pointer event is sent and the calling test
  // carries on.
  ASSERT_TRUE(element.activeInHierarchy()) << element.name() << " is not on screen";
  const auto corners = ui::RectTransform::Of(element)->WorldCorners();
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  world.input().PointerDown(centre);
  world.Step();
  world.input().PointerUp(centre);
  world.Step();
}

void ShopWorld::Drag(const Object& element, Vec2 pixels, int frames) {
  const auto corners = ui::RectTransform::Of(element)->WorldCorners();
  const Vec2 start = (corners[0] + corners[2]) * 0.5f;
  world.input().PointerDown(start);
  world.Step();
  for (int i = 1; i <= frames; ++i) {
    // Positions are worked out from the start, not added up, so the last move lands exactly on the
    // full distance. A drag of -700 over 8 frames moves 87.5 pixels a frame; fewer frames make it
    // a flick.
    world.input().PointerMove(start +
                              pixels * (static_cast<float>(i) / static_cast<float>(frames)));
    world.Step();
  }
  world.input().PointerUp(start + pixels);
  world.Step();
}

Object& ShopWorld::Find(const std::string& path) const {
  Object* object = FollowChildPath(world.FindWithTag("MarketController"), path);
  if (!object) {
    ADD_FAILURE() << "the shop has no " << path;
    // The failure is recorded, and the canvas is returned merely to have a valid object behind the
    // reference.
    return *world.FindWithTag("GameCanvas");
  }
  return *object;
}

void ShopWorld::OpenShop() {
  Object* canvas = world.FindWithTag("GameCanvas");
  ASSERT_NE(canvas, nullptr);
  Tap(*canvas->FindChild("Screens")
           ->FindChild("Start Panel")
           ->FindChild("Content")
           ->FindChild("Shop Button"));
  // The shop refreshes once more on its first frame, and lays out its pages.
  world.Step();
}

void ShopWorld::OpenTab(int mainTab) {
  static const char* const kSides[] = {"Players", "Sneakers", "Accessories", "Balls"};
  // The number indexes the names directly, so it must lie between 0 and 3.
  Tap("Content/Side Tabs/" + std::string(kSides[mainTab]) + " Side Button");
}

MarketController& ShopWorld::shop() const {
  return *ButtonHandler::instance->marketController->GetComponent<MarketController>();
}

PlayerController& ShopWorld::defender() const {
  return *match.controller->playerController();
}

int ShopWorld::coins() {
  // The key's name is taken from the button handler, so this reads the same balance as the game
  // and needs the scene to be loaded.
  return progress().GetInt(ButtonHandler::instance->collectableNameInProgressStore);
}

std::string ItemPath(const std::string& mainTab, const std::string& set, int item) {
  // Sets of two pages hold six items on each, and numbering across sets runs on in twelves: hat 7
  // is on page 2, while player 14 is 14 % 12 = 2 and so on page 1. "Epic" and "Sneaker" have a
  // single page.
  const int page = set == "Epic" || set == "Sneaker" ? 1 : (item % 12) / 6 + 1;
  return "Content/Shelf/" + mainTab + " Tab/" + set + " Tab/" + set + " Pages/Content/Page " +
         std::to_string(page) + "/Buttons/Item " + std::to_string(item);
}

}  // namespace rg
