/*
 * Runs the real game without a window for the scene tests. The constructor writes a config file
 * and a saved level into a temporary folder, boots the host and steps frames until the start panel
 * shows; the destructor removes the folder. Tests then act through taps and swipes, which feed the
 * pointer and step a frame after each event, and look at the outcome through accessors that search
 * the running world on each call.
 */
#include "LevelHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "ChildPath.h"
#include "autoplay/AutoplayController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "scenes/SceneTable.h"
#include "services/GameServices.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

// mkdtemp writes the final name over the X characters, so the pattern must be a writable string,
// and it holds the real path afterwards. A failure is recorded and gives an empty path.
std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rg-level-XXXXXX").string();
  const bool made = mkdtemp(pattern.data()) != nullptr;
  EXPECT_TRUE(made);
  return made ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Where a swipe starts: the middle of the screen, clear of every button of the HUD.
constexpr Vec2 kSwipeStart{0.5f, 0.45f};
constexpr float kSwipeLength = 0.15f;  // of the screen's height

}  // namespace

LevelHost::LevelHost(const LevelHostOptions& options) : folder_(MakeFolder()) {
  const std::filesystem::path config = folder_ / "config.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // host gets its path. The comma is written only with extra members: `"A": 1` gives `{"Show
  // Tutorial": false, "A": 1}`.
  std::ofstream(config) << "{\"Show Tutorial\": " << (options.showTutorial ? "true" : "false")
                        << (options.config.empty() ? "" : ", " + options.config) << "}";
  AppOptions app;
  app.headless = true;
  app.autoplay = options.autoplay;
  app.seed = options.seed;
  app.dataDir = (folder_ / "data").string();
  app.configFile = config.string();
  host_ = std::make_unique<GameHost>(app);
  // A player on this level, with the rest of the store as a fresh install has it.
  InitializeProgressStore(host_->progress(), RemoteVariables::values().showTutorial, "Collectable",
                          "Point");
  // Written after the store is initialised and before Boot, so the boot finds the wanted level
  // already saved.
  host_->progress().SetInt(keys::kLevel, options.level);
  host_->Boot();
  const bool open = RunUntil(
      [this] {
        // The null checks must come first, because frames run here before the hub and its panel
        // exist.
        return world().activeSceneIndex() != kEntryScene && ButtonHandler::instance &&
               ButtonHandler::instance->startPanel &&
               ButtonHandler::instance->startPanel->activeInHierarchy();
      },
      10);
  // A constructor cannot use ASSERT, so a failed start is recorded and the test body still runs.
  EXPECT_TRUE(open) << "the level scene did not come up";
}

LevelHost::~LevelHost() {
  // The host goes first, while its data folder still exists; left to member destruction, it would
  // outlive the folder. The error code keeps a failed removal from throwing out of the destructor.
  host_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void LevelHost::Seconds(double seconds) {
  world().Advance(seconds);
}

Object* LevelHost::Find(const std::string& path) {
  return FollowChildPath(world().FindWithTag("GameCanvas"), path);
}

// A failed ASSERT leaves this method only, not the calling test. The layout is run before the
// corners are read, and the mean of two opposite corners is the centre.
void LevelHost::Tap(const std::string& path) {
  Object* element = Find(path);
  ASSERT_TRUE(element) << "the game canvas has no " << path;
  ASSERT_TRUE(element->activeInHierarchy()) << path << " is not on screen";
  host_->ui().Layout();
  const auto corners = ui::RectTransform::Of(*element)->WorldCorners();
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  world().input().PointerDown(centre);
  Frame();
  world().input().PointerUp(centre);
  Frame();
}

void LevelHost::Swipe(Vec2 from, Vec2 to) {
  world().input().PointerDown(from);
  Frame();
  world().input().PointerMove(to);
  Frame();
  world().input().PointerUp(to);
  Frame();
}

// The length of `direction` does not matter. On a 1080 by 1920 screen, {0, 1} swipes from (540,
// 864) to (540, 1152), 288 pixels up. Scaling both axes by the height keeps the angle.
void LevelHost::SwipeToward(Vec2 direction) {
  const Vec2 screen = world().input().screenSize();
  const Vec2 from = screen * kSwipeStart;
  Swipe(from, from + SafeNormalize(direction) * (kSwipeLength * screen.y));
}

void LevelHost::StartLevel() {
  Tap("Screens/Start Panel/Content/Start Button");
}

// Needs a level scene that is up. Looking the hub up on each call lets a test go on using it after
// the next level has loaded.
ButtonHandler& LevelHost::hub() {
  return *ButtonHandler::instance;
}

GameController& LevelHost::controller() {
  return *world().FindWithTag(GameController::kTag)->GetComponent<GameController>();
}

PlayerController& LevelHost::defender() {
  return *controller().playerController();
}

EnemiesController& LevelHost::squad() {
  return *world().FindWithTag("Enemies")->GetComponent<EnemiesController>();
}

GamePlayPanelController& LevelHost::hud() {
  return *hub().gamePlayPanel->GetComponent<GamePlayPanelController>();
}

AutoplayController& LevelHost::autoplay() {
  return *controller().object().GetComponent<AutoplayController>();
}

// Reads the squad's children instead of `allEnemies`, which shrinks as attackers commit.
std::vector<Object*> LevelHost::attackers() {
  std::vector<Object*> found;
  Object& squadObject = squad().object();
  for (int i = 0; i < squadObject.childCount(); ++i) found.push_back(squadObject.child(i));
  return found;
}

// A failure event without the parameter is skipped, so the list can be shorter than the number of
// failures.
std::vector<std::string> LevelHost::failReasons() {
  std::vector<std::string> reasons;
  for (const auto& event : host_->services().analytics().recorded())
    if (event.kind == EventKind::LevelFailed)
      if (const std::string* reason = event.Parameter("Fail Reason")) reasons.push_back(*reason);
  return reasons;
}

}  // namespace rg
