/*
 * Sets up a world with the tutorial scene and plays it through pointer events, running a frame
 * after each one. The constructor puts the remote settings, services and saved progress in place
 * before it loads the scene, then runs frames until the start panel shows. StartLevel comes next,
 * then WaitForPrompt, and after that lines can be drawn. The accessors look their objects up again
 * on every call and dereference them unchecked, so they need the loaded scene.
 */
#include "TutorialWorld.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneTable.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"
#include "tutorial/TutorialController.h"

namespace rg {

TutorialWorld::TutorialWorld() {
  // The variables are shared by the whole process, so they are cleared here and again in the
  // destructor to keep one test's settings out of the next.
  RemoteVariables::Reset();
  RemoteVariables::Install(*RemoteConfig::Parse(R"({"Show Tutorial": true})"));
  world.input().SetScreenSize({1080, 1920});
  physics = PhysicsWorld::Install(world);
  ui = ui::UiSystem::Install(world);
  GameServicesSetup setup;
  setup.scriptedAds = true;
  services = std::make_unique<GameServices>(world, std::move(setup));
  world.Provide<Haptics>(haptics.get());
  world.Provide<AudioSystem>(audio.get());
  // A fresh player on the first level.
  InitializeProgressStore(Progress(world), true, "Collectable", "Point");
  Progress(world).SetInt(keys::kLevel, 1);
  world.RegisterScene({kTutorialScene, "Tutorial", BuildTutorialScene});
  world.LoadScene(kTutorialScene);
  const bool open = RunUntil(
      [] {
        // The hub and its panel may not exist in the first frames, so both are tested before the
        // panel is used.
        return ButtonHandler::instance && ButtonHandler::instance->startPanel &&
               ButtonHandler::instance->startPanel->activeInHierarchy();
      },
      5);
  EXPECT_TRUE(open) << "the tutorial scene did not come up";
}

TutorialWorld::~TutorialWorld() {
  // Walks a copy of the list, so a change to the world's roots during the loop cannot disturb it.
  // The frame that follows runs while the services are still in place.
  for (auto& root : std::vector(world.roots())) root->Destroy();
  world.Step();
  world.Provide<Haptics>(nullptr);
  world.Provide<AudioSystem>(nullptr);
  services.reset();
  RemoteVariables::Reset();
}

void TutorialWorld::StartLevel() {
  Object* start = ButtonHandler::instance->startPanel->FindChild("Content");
  start = start ? start->FindChild("Start Button") : nullptr;
  ASSERT_TRUE(start) << "the start panel has no start button";
  Tap(*start);
  ASSERT_TRUE(RunUntil([this] { return controller().isGameStarted; }, 1))
      << "the first press on the gameplay panel did not start the level";
}

void TutorialWorld::Tap(const Object& element) {
  // Brings the rectangles up to date before the corners are read.
  ui->Layout();
  const auto corners = ui::RectTransform::Of(element)->WorldCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and (300,
  // 260) give (200, 230).
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  world.input().PointerDown(centre);
  Frame();
  world.input().PointerUp(centre);
  Frame();
}

bool TutorialWorld::WaitForPrompt(double seconds) {
  return RunUntil([this] { return timeScale() == 0 && prompt().activeInHierarchy(); }, seconds);
}

void TutorialWorld::Draw(Vec2 from, std::initializer_list<Vec2> via) {
  // Holds the last point reached; with an empty via the release comes at from.
  Vec2 at = from;
  world.input().PointerDown(at);
  Frame();
  for (Vec2 point : via) {
    at = point;
    world.input().PointerMove(at);
    Frame();
  }
  world.input().PointerUp(at);
  Frame();
}

Vec2 TutorialWorld::MarkerCentre(int child) {
  ui->Layout();
  const auto corners = ui::RectTransform::Of(*prompt().child(child))->WorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

Object& TutorialWorld::prompt() const {
  return *ButtonHandler::instance->gamePlayPanel->child(0)->child(TutorialController::kPromptChild);
}

Object& TutorialWorld::overlay() const {
  return *ButtonHandler::instance->gamePlayPanel->child(0)->child(
      TutorialController::kOverlayChild);
}

TutorialController& TutorialWorld::tutorial() const {
  return *prompt().GetComponent<TutorialController>();
}

GameController& TutorialWorld::controller() const {
  return *world.FindWithTag(GameController::kTag)->GetComponent<GameController>();
}

EnemiesController& TutorialWorld::squad() const {
  return *world.FindWithTag("Enemies")->GetComponent<EnemiesController>();
}

}  // namespace rg
