/*
 * Checks what a level holds when it starts: attackers, passer, bosses, dressing, defender and
 * meter. Each test describes a scene through the match options, and building the match world loads
 * it and spawns the opponents. Tests about the defender, the meter or the physics body run one
 * frame first. Templates carry telling names, so the spawned objects show which template was
 * drawn.
 */
#include <gtest/gtest.h>

#include "MatchWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "match/GameController.h"
#include "match/LevelSliderController.h"
#include "match/PlayerController.h"
#include "state/ProgressStore.h"

namespace rg {
namespace {

// Numbers the templates from 0, so a spawned object's name gives its index in the list.
std::vector<Template> Named(const std::string& prefix, int count) {
  std::vector<Template> templates;
  for (int i = 0; i < count; ++i) templates.push_back(NamedTemplate(prefix + std::to_string(i)));
  return templates;
}

// The level and the scene are set apart from each other, which lets a test open a level in a scene
// of the wrong kind.
MatchOptions InScene(int level, int sceneIndex, std::string sceneName, std::string config = "{}") {
  MatchOptions options;
  options.level = level;
  options.sceneIndex = sceneIndex;
  options.sceneName = std::move(sceneName);
  options.config = std::move(config);
  return options;
}

TEST(LevelOrder, SlotAndDressingFollowTheLevelNumber) {
  struct Case {
    int level, slot, dressing, steps;
  };
  // The slot is (level - 1) % 5 and the dressing changes every five levels, also in a cycle of
  // five: level 21 gives slot 0 and dressing 20 / 5 = 4, and level 26 starts again at 0. The steps
  // double from 6 to 12 on levels that divide by 5.
  const Case cases[] =
      {
          {1, 0, 0, 6},  {2, 1, 0, 6},   {4, 3, 0, 6},  {5, 4, 0, 12},
          {6, 0, 1, 6},  {10, 4, 1, 12}, {21, 0, 4, 6}, {25, 4, 4, 12},
          {26, 0, 0, 6}, {30, 4, 0, 12}, {0, 0, 0, 12},  // level 0 outside the tutorial plays the
                                                         // first slot, as the hub loads it
      };
  for (const Case& c : cases) {
    EXPECT_EQ(GameController::LevelOrderSlot(c.level), c.slot) << c.level;
    EXPECT_EQ(GameController::DressingIndex(c.level), c.dressing) << c.level;
    EXPECT_EQ(GameController::ProgressSteps(c.level, 6), c.steps) << c.level;
  }
}

// Attackers appear when the level's kind and the open scene agree and the kind uses them. The ball
// machine has none even in its own scene, and a mismatch spawns neither attackers nor a passer.
TEST(LevelSetup, EachKindSpawnsOnlyInItsOwnScene) {
  struct Case {
    int level, sceneIndex;
    const char* sceneName;
    bool attackers, passer;
  };
  const Case cases[] = {
      {6, 1, "Normal", true, false},     {7, 2, "AlleyOop", true, true},
      {8, 3, "Tramboline", true, false}, {9, 4, "BallMachine", false, false},
      {7, 1, "Normal", false, false},    // an alley-oop level opened in the normal scene
      {6, 2, "AlleyOop", false, false},  // a normal level opened in the alley-oop scene
  };
  for (const Case& c : cases) {
    MatchWorld match(InScene(c.level, c.sceneIndex, c.sceneName));
    const int spawned = match.squad().childCount();
    if (c.attackers) {
      // The controller's own count has to match what was really spawned, as well as lie between 5
      // and 7.
      EXPECT_EQ(spawned, match.controller().enemyCount) << c.level << " in " << c.sceneName;
      EXPECT_GE(spawned, 5);
      EXPECT_LE(spawned, 7);
    } else {
      EXPECT_EQ(spawned, 0) << c.level << " in " << c.sceneName;
    }
    const auto passers = match.RootsNamed("Passer");
    ASSERT_EQ(passers.size(), c.passer ? 1u : 0u) << c.level << " in " << c.sceneName;
    if (c.passer) {
      const Vec3 at = passers[0]->transform().position();
      EXPECT_NEAR(at.x, 11.25f, 1e-4f);
      EXPECT_NEAR(at.z, 5.7f, 1e-4f);
    }
  }
}

TEST(LevelSetup, AnUnknownLevelKindPlaysAsNormalLikeTheHubLoadsIt) {
  MatchWorld match(InScene(6, 1, "Normal", R"({"Level Order": "Street,AlleyOop,X,Y,Z"})"));
  EXPECT_EQ(match.squad().childCount(), match.controller().enemyCount);
}

// The draw must depend on the level number alone, so that a replayed level is the same. The names
// are returned as copies and outlive the temporary worlds they come from.
TEST(LevelSetup, TheSameLevelNumberSpawnsTheSameAttackers) {
  const auto first = MatchWorld(InScene(11, 1, "Normal")).SquadNames();
  const auto again = MatchWorld(InScene(11, 1, "Normal")).SquadNames();
  EXPECT_EQ(first, again);
  ASSERT_FALSE(first.empty());
  // Another level draws its own sequence.
  bool anyDifferent = false;
  // All four levels are Normal, like level 11. One of them might draw the same squad by chance, so
  // a single difference is enough.
  for (int level : {16, 21, 26, 31})
    anyDifferent |= MatchWorld(InScene(level, 1, "Normal")).SquadNames() != first;
  EXPECT_TRUE(anyDifferent);
}

// Groups take three templates per boss, so boss 1 starts at 1 * 3 = 3. Template 3 is the boss, and
// 4 and 5 are the supporters it draws from. The order matters too: the boss has to be the last
// child.
TEST(LevelSetup, AGroupBossComesLastBehindFourOfItsSupporters) {
  MatchOptions options = InScene(10, 5, "Boss", R"({"Use Single Boss": false})");
  options.progress = [](ProgressStore& p) { p.SetInt("CurrentBossIndex", 31); };  // boss 1
  options.sceneData = [](GameController& c) {
    c.enemyTypes = Named("Group ", 90);
    c.isBoss = true;
  };
  MatchWorld match(options);
  const auto names = match.SquadNames();
  ASSERT_EQ(names.size(), 5u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(names[i] == "Group 4" || names[i] == "Group 5") << names[i];
  EXPECT_EQ(names[4], "Group 3");
}

TEST(LevelSetup, ASingleBossStandsWithItsBallStand) {
  MatchOptions options = InScene(5, 5, "Boss");
  // Counter 32 wraps past the thirty bosses to number 2.
  options.progress = [](ProgressStore& p) { p.SetInt("CurrentBossIndex", 32); };
  options.sceneData = [](GameController& c) {
    c.singleBosses = Named("Boss ", 30);
    c.isBoss = true;
  };
  MatchWorld match(options);
  EXPECT_EQ(match.SquadNames(), std::vector<std::string>{"Boss 2"});
  const auto stands = match.RootsNamed("Ball Stand");
  ASSERT_EQ(stands.size(), 1u);
  EXPECT_NEAR(stands[0]->transform().position().x, 3.42f, 1e-4f);
  EXPECT_NEAR(stands[0]->transform().localScale().x, 0.65f, 1e-4f);
}

TEST(LevelSetup, TooFewBossTemplatesLogAnErrorAndSpawnNothing) {
  // The capture has to exist before the match, because the error is logged while the match world
  // is being built and no frame follows.
  LogCapture log;
  MatchOptions options = InScene(5, 5, "Boss", R"({"Use Single Boss": false})");
  options.sceneData = [](GameController& c) { c.isBoss = true; };
  MatchWorld match(options);
  EXPECT_EQ(match.squad().childCount(), 0);
  EXPECT_TRUE(log.Contains("boss groups"));
}

TEST(LevelSetup, TheTutorialSpawnsItsConfiguredAttackers) {
  MatchWorld match(InScene(0, 6, "Tutorial", R"({"Tutorial Player Count": 3})"));
  EXPECT_TRUE(match.controller().isTutorial);
  EXPECT_EQ(match.squad().childCount(), 3);
  match.Frame();
  // Only vertical movement for the tutorial's defender.
  EXPECT_EQ(match.defender().bodyRigidBody()->constraints(), 122);
}

TEST(LevelSetup, OneDressingIsShownForTheLevel) {
  // Level 12 gives (12 - 1) / 5 = 2. All five dressings are checked, so a second one left on fails
  // as well.
  for (auto [level, dressing] : {std::pair{3, 0}, {12, 2}, {26, 0}}) {
    MatchWorld match(InScene(level, 1, "Normal"));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(match.controller().environments->child(i)->activeSelf(), i == dressing) << level;
  }
}

TEST(LevelStart, TheSavedDefenderIsTheOnlyOneShownAndABadSelectionShowsTheFirst) {
  // There are fewer than eight defenders, so 7 lies past the end and -3 before the start. Both
  // fall back to the first one.
  for (auto [saved, shown] : {std::pair{2, 2}, {0, 0}, {7, 0}, {-3, 0}}) {
    MatchOptions options;
    // The `saved = saved` form makes a real copy of the value, since a structured binding can't be
    // captured by its plain name in every C++ standard.
    options.progress = [saved = saved](ProgressStore& p) {
      p.SetInt("lastSelectedOwnedPlayer", saved);
    };
    MatchWorld match(options);
    match.Frame();
    const auto& players = match.controller().players;
    for (int i = 0; i < static_cast<int>(players.size()); ++i)
      EXPECT_EQ(players[i]->activeSelf(), i == shown) << "saved " << saved;
    EXPECT_EQ(match.controller().player.get(), players[shown].get());
  }
}

TEST(LevelStart, TheLevelStartsFreshWithTheMeterSetForIt) {
  MatchOptions options;
  options.level = 15;
  MatchWorld match(options);
  // A leftover value is put in before the first frame, so the 0 checked below proves that the
  // start resets the meter.
  match.controller().levelSlider->value = 4;
  match.Frame();
  const GameController& c = match.controller();
  EXPECT_TRUE(c.canDraw);
  EXPECT_FALSE(c.isGameOver || c.isLevelCompleted || c.faulGiven || c.secondChanceUsed);
  EXPECT_EQ(c.FaulCount, 0);
  EXPECT_EQ(c.BlockCount, 0);
  // Level 15 divides by 5, so it has the doubled 12 steps.
  EXPECT_EQ(c.levelSlider->maxValue, 12);
  EXPECT_EQ(c.levelSlider->value, 0);
  EXPECT_TRUE(c.FaulSound && c.DisappointSound);
}

}  // namespace
}  // namespace rg
