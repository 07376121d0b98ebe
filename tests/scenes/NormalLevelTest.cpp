// A normal level played end to end through the real scenes and the pointer: starting, blocks,
// fouls, baskets, the ways a level is lost, and a level won by the autoplay player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelHost.h"
#include "autoplay/AutoplayController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "match/LevelSliderController.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "scenes/SceneTable.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

constexpr double kStartWait = 0.75;  // "Initial Wait Time In Start"
constexpr double kFoulFreeze = 2;    // "Faul Wait Time For Fix"
constexpr int kKnockedDown = 104;
constexpr Vec2 kStraightUp{0, 1};
// Low and back toward the queue: straight into an attacker who is still running in.
constexpr Vec2 kLungeAtRunner{-1, 0.2f};
// Normal levels mix dunkers and shooters; the level seeds the squad, and level 11's opens with
// five dunkers.
constexpr int kDunkersFirst = 11;

Attacker& Dunker(Object& attacker) {
  return *AttackerKindsOf(attacker, false).front();
}

// Finished attackers leave the squad's list, so the front changes during a level and has to be
// fetched again for each play. The list must not be empty.
Object& Front(LevelHost& level) {
  return *level.squad().allEnemies.front();
}

// The front attacker has set off and is halfway through its run.
void WaitUntilRunning(LevelHost& level, Object& attacker) {
  // Measured from the attacker's stored home, not from where it stands now, so the wait also works
  // when the run has already begun.
  const float home = Dunker(attacker).Position.x;
  ASSERT_TRUE(level.RunUntil([&] { return attacker.transform().position().x > home + 1.1f; }, 10));
  ASSERT_TRUE(Dunker(attacker).canFaul);
}

// Take-off is read from canFaul turning false: touching the attacker before that is a foul, and
// after it a block.
void WaitUntilTakeOff(LevelHost& level, Object& attacker) {
  ASSERT_TRUE(level.RunUntil([&] { return !Dunker(attacker).canFaul; }, 10));
}

// Produces one foul from any state in which an attacker is about to run and the defender may
// swipe. It returns void because the ASSERT macros need that.
void FoulTheRunner(LevelHost& level) {
  Object& runner = Front(level);
  WaitUntilRunning(level, runner);
  // Waiting for the count to pass its earlier value, not a fixed number, lets the helper be called
  // repeatedly, as the fifth-foul test does.
  const int before = level.controller().FaulCount;
  level.SwipeToward(kLungeAtRunner);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().FaulCount > before; }, 1.5));
}

// The praise texts are root objects, so only the roots are searched. Ones already marked for
// destruction are skipped, as they no longer count as shown.
std::vector<Object*> BlockTexts(LevelHost& level) {
  std::vector<Object*> texts;
  for (const auto& root : level.world().roots())
    if (root->name() == "Block Text" && !root->IsDestroyPending()) texts.push_back(root.get());
  return texts;
}

// Which way the defender's body points from the hips: straight up when he stands.
Vec3 BodyUp(PlayerController& defender) {
  return defender.body()->transform().rotation() * Vec3(0, 1, 0);
}

int HeartsShown(LevelHost& level) {
  Object& hearts = *level.hud().HeartImages;
  int shown = 0;
  // Each active heart adds 1 and each hidden one 0, so a level with one basket against it gives 2.
  for (int i = 0; i < hearts.childCount(); ++i) shown += hearts.child(i)->activeSelf();
  return shown;
}

TEST(NormalLevel, OnlyThePressOnPlayStartsTheLevel) {
  LevelHost level({.level = kDunkersFirst});
  Object& first = Front(level);
  const Vec3 home = first.transform().position();
  level.Seconds(3);
  EXPECT_FALSE(level.controller().isGameStarted);
  EXPECT_EQ(first.transform().position(), home) << "an attacker ran before the level started";

  level.StartLevel();
  EXPECT_TRUE(level.hub().gamePlayPanel->activeInHierarchy());
  EXPECT_FALSE(level.hub().startPanel->activeInHierarchy());
  EXPECT_TRUE(level.controller().isGameStarted);
  level.Seconds(kStartWait - 0.1);
  EXPECT_EQ(first.transform().position(), home) << "the first attacker did not wait";
  level.Seconds(0.3);
  EXPECT_GT(first.transform().position().x, home.x) << "the first attacker did not set off";
}

TEST(NormalLevel, SwipeThatMeetsTheDunkerInTheAirIsABlock) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  Object& dunker = Front(level);
  WaitUntilTakeOff(level, dunker);
  level.Seconds(0.3);  // a person reacting to the take-off
  level.SwipeToward(kStraightUp);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().BlockCount > 0; }, 1.2));

  GameController& controller = level.controller();
  EXPECT_EQ(controller.BlockCount, 1);
  EXPECT_EQ(controller.FaulCount, 0);
  EXPECT_FLOAT_EQ(level.controller().levelSlider->value, 1);
  const std::vector<Object*> texts = BlockTexts(level);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front()->GetComponent<ui::Text>()->text, "+25");

  // The ball is out of the dunker's hands and is swatted away from the defender.
  Object& ball = *Dunker(dunker).ball;
  auto& ballState = *ball.GetComponent<BallController>();
  level.Frame();
  const Vec3 away = ball.transform().position() - level.defender().body()->transform().position();
  const Vec3 flight = ball.GetComponent<RigidBody>()->velocity();
  EXPECT_GT(glm::length(flight), 5) << "the block has no punch";
  EXPECT_GT(glm::dot(flight, away), 0) << "the ball flies into the defender";
  EXPECT_TRUE(ballState.isBlocked);
  EXPECT_EQ(ball.parent(), nullptr);
  EXPECT_FALSE(ball.GetComponent<RigidBody>()->isKinematic());
  const Vec3 blockedAt = ball.transform().position();
  level.Seconds(2);
  EXPECT_GT(glm::length(ball.transform().position() - blockedAt), 1.0f);
  EXPECT_FALSE(ballState.isScore);
  EXPECT_EQ(controller.heartCount, 0);
  EXPECT_EQ(controller.BlockCount, 1) << "one flight, one block";
}

// Good timing, dunk after dunk: each blocked dunker ends off the play's line, apart from the
// others (not in one heap at the defender's feet), and the defender, come down from his straight
// jumps, stands where he landed instead of creeping toward the runners.
TEST(NormalLevel, BlockedDunkersLieApartOffTheLineAndTheLandedDefenderKeepsHisSpot) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  PlayerController& defender = level.defender();
  std::vector<Object*> pelvises;
  for (int block = 1; block <= 3; ++block) {
    Object& dunker = Front(level);
    WaitUntilTakeOff(level, dunker);
    level.Seconds(0.3);
    level.SwipeToward(kStraightUp);
    ASSERT_TRUE(level.RunUntil([&] { return level.controller().BlockCount == block; }, 1.2))
        << "dunk " << block << " was not blocked";
    ASSERT_TRUE(level.RunUntil([&] { return !defender.isJump && !defender.isHit; }, 3));
    const float landedAt = defender.body()->transform().position().x;
    level.Seconds(0.6);  // the creep came in this time; the next dunker is about to take off
    EXPECT_NEAR(defender.body()->transform().position().x, landedAt, 0.05f)
        << "block " << block << ": he crept off the spot he landed on";
    pelvises.push_back(dunker.child(1)->GetComponent<RagdollController>()->body());
  }
  level.Seconds(1);
  EXPECT_EQ(level.controller().FaulCount, 0);
  for (size_t i = 0; i < pelvises.size(); ++i) {
    const Vec3 lies = pelvises[i]->transform().position();
    EXPECT_GT(lies.z, level.defender().initialPosition.z + 1) << "dunker " << i << " on the line";
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(glm::length(lies - pelvises[j]->transform().position()), 0.3f)
          << "dunkers " << j << " and " << i << " lie in one heap";
  }
}

TEST(NormalLevel, SwipeIntoARunningAttackerIsAFoulAndThePlayResets) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  std::vector<Vec3> homes;
  for (Object* attacker : level.attackers()) homes.push_back(Dunker(*attacker).Position);
  FoulTheRunner(level);

  GameController& controller = level.controller();
  PlayerController& defender = level.defender();
  EXPECT_EQ(controller.FaulCount, 1);
  EXPECT_EQ(controller.BlockCount, 0);
  EXPECT_EQ(level.hud().foulCount, 1);
  EXPECT_TRUE(defender.isHit);
  EXPECT_EQ(defender.bodyRigidBody()->constraints(), kKnockedDown);
  EXPECT_FALSE(controller.canDraw);
  EXPECT_TRUE(controller.faulGiven);

  // Frozen for the fix time: nobody is sent home before it is over. The defender lies on the
  // court meanwhile, and stands up at home once the play restarts.
  level.Seconds(kFoulFreeze - 0.2);
  EXPECT_NE(level.attackers().front()->transform().position(), homes.front());
  EXPECT_LT(BodyUp(defender).y, 0.5f) << "the fouled defender did not fall";
  level.Seconds(0.4);
  const std::vector<Object*> attackers = level.attackers();
  for (size_t i = 0; i < attackers.size(); ++i)
    EXPECT_EQ(attackers[i]->transform().position(), homes[i]) << "attacker " << i;
  EXPECT_TRUE(Dunker(*attackers.front()).canFaul);
  EXPECT_LT(glm::length(defender.body()->transform().position() - defender.initialPosition), 0.3f);
  EXPECT_FALSE(defender.isHit);
  EXPECT_TRUE(controller.canDraw);
  EXPECT_FALSE(controller.faulGiven);
  EXPECT_EQ(controller.FaulCount, 1);
  level.Seconds(PlayerController::kStandUpSeconds);
  EXPECT_GT(BodyUp(defender).y, 0.95f) << "the defender did not get up";
}

TEST(NormalLevel, UnblockedDunkIsABasketThatCostsAHeart) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  Object& dunker = Front(level);
  WaitUntilTakeOff(level, dunker);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().heartCount > 0; }, 2.5));
  EXPECT_EQ(level.controller().heartCount, 1);
  EXPECT_FLOAT_EQ(level.controller().levelSlider->value, 1);
  EXPECT_EQ(HeartsShown(level), 2);
  EXPECT_TRUE(Dunker(dunker).ball->GetComponent<BallController>()->isScore);
  EXPECT_FALSE(level.controller().isGameOver);
}

TEST(NormalLevel, FifthFoulLosesTheLevel) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  for (int foul = 1; foul <= 4; ++foul) {
    FoulTheRunner(level);
    ASSERT_TRUE(level.RunUntil([&] { return level.controller().canDraw; }, kFoulFreeze + 0.5))
        << "no reset after foul " << foul;
  }
  EXPECT_FALSE(level.controller().isGameOver);
  FoulTheRunner(level);
  EXPECT_EQ(level.controller().FaulCount, 5);
  EXPECT_TRUE(level.controller().isGameOver);
  EXPECT_EQ(level.failReasons(), std::vector<std::string>{"Faul"});
  // Attackers were left: the hub offers a second chance a second later.
  level.Seconds(1.1);
  EXPECT_TRUE(level.hub().secondChancePanel->activeInHierarchy());
}

TEST(NormalLevel, ThirdBasketLosesTheLevel) {
  LevelHost level({.level = kDunkersFirst});
  level.StartLevel();
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().isGameOver; }, 20));
  EXPECT_EQ(level.controller().heartCount, 3);
  EXPECT_EQ(HeartsShown(level), 0);
  EXPECT_EQ(level.failReasons(), std::vector<std::string>{"Hearth Ended"});
  EXPECT_FALSE(level.controller().isLevelCompleted);
}

// Level 7 of normal levels only has three shooters, each after a block of a dunker: their lobs
// are reached only as they come down near the rim, which the computer once gave up as too late.
TEST(NormalLevel, AutoplayLetsNoShotInThatComesDownAtTheRim) {
  LevelHost level({.level = 7,
                   .config = R"("Level Order": "Normal,Normal,Normal,Normal,Normal")",
                   .autoplay = true});
  level.StartLevel();
  GameController& controller = level.controller();
  ASSERT_TRUE(
      level.RunUntil([&] { return controller.isLevelCompleted || controller.isGameOver; }, 60));
  EXPECT_TRUE(controller.isLevelCompleted);
  EXPECT_EQ(controller.heartCount, 0);
}

TEST(NormalLevel, AutoplayWinsAndTheWinPaysAndOpensTheNextLevel) {
  LevelHost level({.autoplay = true});
  // Read before play starts, so that the payment is checked as a difference, whatever the balance
  // was.
  const int coinsBefore =
      level.host().progress().GetInt(level.hub().collectableNameInProgressStore);
  level.StartLevel();
  GameController& controller = level.controller();
  // Stops on either outcome, so a lost level fails on the checks below at once instead of using up
  // the 60 seconds.
  ASSERT_TRUE(
      level.RunUntil([&] { return controller.isLevelCompleted || controller.isGameOver; }, 60));
  EXPECT_TRUE(controller.isLevelCompleted);
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_TRUE(level.squad().allEnemies.empty()) << "won before the last attacker";
  EXPECT_GE(controller.BlockCount, 3);
  EXPECT_GT(level.autoplay().swipes, 0);
  // The next level is already saved at the win, before any button on the completed panel is
  // pressed.
  EXPECT_EQ(level.host().progress().GetInt(keys::kLevel), 2);

  // "No thanks" takes the plain earning and moves on to level 2, an alley-oop level.
  ASSERT_TRUE(level.RunUntil(
      [&] {
        // The button is looked up anew on each try and tested before use, since it may not exist
        // until the panel opens.
        return level.Find("Screens/Level Completed Panel/Content/No Thanks Button") &&
               level.Find("Screens/Level Completed Panel/Content/No Thanks Button")
                   ->activeInHierarchy();
      },
      5));
  // A fixed sum for the level plus a share per block: with 3 blocks, the level earning plus three
  // times the block earning.
  const int earning = RemoteVariables::values().levelEarning +
                      controller.BlockCount * RemoteVariables::values().additionBlockEarning;
  // Starts capturing only now, so the error count at the end covers the payment and the change of
  // scene, not the match.
  LogCapture log;
  level.Tap("Screens/Level Completed Panel/Content/No Thanks Button");
  EXPECT_EQ(level.host().progress().GetInt(level.hub().collectableNameInProgressStore),
            coinsBefore + earning);
  ASSERT_TRUE(
      level.RunUntil([&] { return level.world().activeSceneIndex() == kAlleyOopScene; }, 5));
  level.Seconds(0.5);
  // The hub is fetched again here and belongs to the new scene, which must wait at its own start
  // panel.
  EXPECT_TRUE(level.hub().startPanel->activeInHierarchy());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace rg
