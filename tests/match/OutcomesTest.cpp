/*
 * Checks how a level counts blocks, baskets and fouls and how it ends in a win or a loss. Each
 * test builds a whole scene through Level, calls the outcome methods on the controller directly
 * instead of playing to them, then reads back the controller's counters and flags. The scene's
 * play log, its root objects and the reasons reported to the hub show what the player would hear
 * and see. Rules are switched by passing tuning JSON, which has to be in place before the scene is
 * built.
 */
#include <gtest/gtest.h>

#include "MatchWorld.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/LevelSliderController.h"
#include "match/PlayerController.h"

namespace rg {
namespace {

using Reasons = std::vector<std::string>;

// Scene name and index are separate settings, so a caller changing one must give the matching
// other, such as "BallMachine" with 4. Level number, squad and defenders keep the MatchOptions
// defaults.
MatchOptions WithConfig(std::string config, std::string sceneName = "Normal", int sceneIndex = 1) {
  MatchOptions options;
  options.config = std::move(config);
  options.sceneName = std::move(sceneName);
  options.sceneIndex = sceneIndex;
  return options;
}

// A level under way: started, first frame done.
struct Level {
  // Sets the started flag directly, so no press is needed and no swipe line is left behind for the
  // test.
  explicit Level(MatchOptions options = {}) : match(std::move(options)) {
    match.Frame();
    match.controller().isGameStarted = true;
  }
  GameController& c() { return match.controller(); }
  MatchWorld match;
};

TEST(Block, CountsFillsTheMeterAndFloatsThePraiseAway) {
  Level level;
  // No real contact happens here, so the test supplies the spot where the praise text must appear.
  level.match.defender().blockPosition = Vec3(11, 4, 0);
  level.c().Block();
  EXPECT_EQ(level.c().BlockCount, 1);
  EXPECT_EQ(level.c().levelSlider->value, 1);
  const auto texts = level.match.RootsNamed("Block Text");
  ASSERT_EQ(texts.size(), 1u);
  Object* text = texts[0];
  EXPECT_EQ(text->GetComponent<ui::Text>()->text, "+25");
  EXPECT_EQ(text->transform().position(), Vec3(11, 4, 0));
  // Halfway through a 1.5 s float: alpha is 0.5 and y has risen 2.5, from 4 to 6.5. The next 0.8 s
  // brings the total to 1.55 s, just past the end, so the text must be gone and the pointer to it
  // may no longer be used.
  level.match.Seconds(0.75);
  EXPECT_NEAR(text->transform().position().y, 6.5f, 0.1f);  // linear rise
  EXPECT_NEAR(text->GetComponent<ui::Text>()->color.a, 0.5f, 0.05f);
  level.match.Seconds(0.8);
  EXPECT_TRUE(level.match.RootsNamed("Block Text").empty());
  const auto sounds = level.match.SoundsPlayed();
  EXPECT_EQ(sounds, (std::vector<SoundId>{SoundId::BlockThud, SoundId::CrowdCheer}));
}

// An earning of 0 must not show as "+0"; the label falls back to the one block counted.
TEST(Block, WithoutABlockEarningThePraiseStillReadsPlusOne) {
  Level level(WithConfig(R"({"Additional Block Earning": 0})"));
  level.c().Block();
  EXPECT_EQ(level.match.RootsNamed("Block Text")[0]->GetComponent<ui::Text>()->text, "+1");
}

TEST(Basket, TheThirdBasketWithHeartsOnEndsTheLevel) {
  Level level;
  // heartCount counts upwards with each basket conceded, so the loss comes when it reaches 3, not
  // when it reaches zero.
  level.c().Basket();
  level.c().Basket();
  EXPECT_FALSE(level.c().isGameOver);
  EXPECT_EQ(level.c().heartCount, 2);
  level.c().Basket();
  EXPECT_TRUE(level.c().isGameOver);
  EXPECT_FALSE(level.c().canDraw);
  EXPECT_EQ(level.c().levelSlider->value, 3);
  EXPECT_EQ(level.match.FailReasons(), Reasons{"Hearth Ended"});
}

TEST(Basket, HeartsOffOrTheBallMachineNeverLoseTheLevel) {
  // Two separate exemptions, one by config and one by scene. Four baskets go one past the limit of
  // three, so a late loss would show too.
  for (auto [config, scene, index] :
       {std::tuple{R"({"Activate Heart Counter": false})", "Normal", 1},
        {"{}", "BallMachine", 4}}) {
    Level level(WithConfig(config, scene, index));
    for (int i = 0; i < 4; ++i) level.c().Basket();
    EXPECT_FALSE(level.c().isGameOver) << scene;
    EXPECT_TRUE(level.match.FailReasons().empty()) << scene;
  }
}

TEST(Faul, OneFoulPerIncidentAndTheFifthEndsTheLevel) {
  Level level;
  // faulGiven makes the second call of a pair do nothing, and StartAgain clears it for the next
  // incident. Eight calls therefore count as four fouls, one short of the limit.
  for (int incident = 1; incident <= 4; ++incident) {
    level.c().Faul();
    level.c().Faul();  // a second contact in the same incident
    EXPECT_EQ(level.c().FaulCount, incident);
    EXPECT_TRUE(level.c().faulGiven);
    level.c().StartAgain();
  }
  EXPECT_FALSE(level.c().isGameOver);
  level.c().Faul();
  EXPECT_EQ(level.c().FaulCount, 5);
  EXPECT_TRUE(level.c().isGameOver);
  EXPECT_EQ(level.match.FailReasons(), Reasons{"Faul"});
  const auto sounds = level.match.SoundsPlayed();
  EXPECT_EQ(sounds.back(), SoundId::LoseSting);
}

TEST(Faul, WithTheFoulCounterOffFoulsNeverEndTheLevel) {
  Level level(WithConfig(R"({"Activate Foul Counter": false})"));
  // Six incidents pass the usual limit of five; the count still rises although it no longer ends
  // anything.
  for (int i = 0; i < 6; ++i) {
    level.c().Faul();
    level.c().StartAgain();
  }
  EXPECT_EQ(level.c().FaulCount, 6);
  EXPECT_FALSE(level.c().isGameOver);
}

TEST(GameOver, IsReportedOnceAndNeverAfterAWin) {
  // The first reason stands and the second call is dropped. The win needs a level of its own,
  // because a lost one refuses to be completed.
  Level lost;
  lost.c().GameOver("Faul");
  lost.c().GameOver("Hearth Ended");
  EXPECT_EQ(lost.match.FailReasons(), Reasons{"Faul"});

  Level won;
  won.c().LevelCompleted();
  ASSERT_TRUE(won.c().isLevelCompleted);
  won.c().GameOver("Hearth Ended");
  EXPECT_FALSE(won.c().isGameOver);
  EXPECT_TRUE(won.match.FailReasons().empty());
}

TEST(LevelCompleted, ALostLevelIsNotWonBehindTheLossScreens) {
  Level level;
  level.c().GameOver("Faul");
  level.c().LevelCompleted();
  level.c().BonusLevelCompleted();
  EXPECT_FALSE(level.c().isLevelCompleted);
  // A second chance clears the loss; the level can then be won.
  level.c().isGameOver = false;
  level.c().LevelCompleted();
  EXPECT_TRUE(level.c().isLevelCompleted);
}

TEST(LevelCompleted, WinsWithConfettiAndTheVictoryPose) {
  Level level;
  Object& confetti = level.match.world.CreateObject("Confetti");
  // The test adds its own particle system so that there is a known one to watch.
  level.c().confettis.emplace_back(&confetti.AddComponent<ParticleSystem>());
  level.c().LevelCompleted();
  // The repeat must change nothing, which the single fanfare counted below confirms.
  level.c().LevelCompleted();
  EXPECT_TRUE(level.c().isLevelCompleted);
  EXPECT_FALSE(level.c().canDraw);
  EXPECT_TRUE(level.c().confettis[0]->isPlaying());
  EXPECT_TRUE(level.match.defender().modelAnimator()->GetBool("Win"));
  const auto sounds = level.match.SoundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundId::WinFanfare), 1);
}

TEST(LevelCompleted, TheBallCounterAsksForThreeBlocksOutsideTheBossScene) {
  const std::string ballCounter =
      R"({"Activate Ball Counter": true, "Activate Heart Counter": false})";
  struct Case {
    const char* scene;
    int index, blocks;
    bool won;
  };
  // With the ball counter on, LevelCompleted can itself turn into a loss: 2 blocks in "Normal"
  // report "Insufficient Block", 3 win, and "Boss" wins with 0. Hearts are off in the config,
  // leaving the block count as the deciding rule.
  for (const Case& c :
       {Case{"Normal", 1, 2, false}, Case{"Normal", 1, 3, true}, Case{"Boss", 5, 0, true}}) {
    Level level(WithConfig(ballCounter, c.scene, c.index));
    level.c().BlockCount = c.blocks;
    level.c().LevelCompleted();
    EXPECT_EQ(level.c().isLevelCompleted, c.won) << c.scene << " " << c.blocks;
    EXPECT_EQ(level.match.FailReasons(), c.won ? Reasons{} : Reasons{"Insufficient Block"});
  }
}

TEST(GameOver, WithoutASquadLogsItAndStillEndsTheLevel) {
  Level level;
  level.match.squad().Destroy();
  // This frame runs before the log capture begins, so the single error counted comes from
  // GameOver.
  level.match.Frame();
  LogCapture log;
  level.c().GameOver("Faul");
  EXPECT_TRUE(level.c().isGameOver);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Enemies"));
}

TEST(Outcomes, WithoutAHubTheScoreIsStillKeptAndTheMissingHubLoggedOnce) {
  Level level;
  level.match.hub->object().Destroy();
  level.match.Frame();
  LogCapture log;
  // Three different outcomes each meet the missing hub, yet one error in total is expected, and no
  // counter may be skipped because of it.
  level.c().Block();
  level.c().Basket();
  level.c().Faul();
  EXPECT_EQ(level.c().BlockCount, 1);
  EXPECT_EQ(level.c().heartCount, 1);
  EXPECT_EQ(level.c().FaulCount, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("ButtonHandler"));
}

}  // namespace
}  // namespace rg
