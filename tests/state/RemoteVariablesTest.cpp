#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

using Texts = std::vector<std::string>;

// Expected both when the key is absent and when its list is too short; their lengths, 5 and 4, are
// the shortest lists the tests see accepted.
const Texts kDefaultLevelOrder = {"Normal", "AlleyOop", "Tramboline", "BallMachine", "Boss"};
const Texts kDefaultCollectableOrder = {"Sneaker", "Hat", "Sleeve", "Bag"};

class RemoteVariablesTest : public ::testing::Test {
 protected:
  void TearDown() override { RemoteVariables::Reset(); }

  // Resets first, because a configuration installed after the values were read has no effect. json
  // must parse, as the result is dereferenced unchecked. The reference points at the shared
  // values, so use it before the next Load.
  static const RemoteValues& Load(const std::string& json) {
    RemoteVariables::Reset();
    RemoteVariables::Install(*RemoteConfig::Parse(json));
    return RemoteVariables::values();
  }
};

TEST_F(RemoteVariablesTest, WithoutRemoteValuesEveryFieldHoldsItsDefault) {
  // Capturing starts before Load so that warnings logged while reading are seen; an absent key
  // must cause none.
  LogCapture log;
  const RemoteValues& v = Load("{}");
  EXPECT_FLOAT_EQ(v.noThanksButtonDelay, 3);
  EXPECT_EQ(v.levelEarning, 100);
  EXPECT_EQ(v.additionBlockEarning, 25);
  EXPECT_EQ(v.inGameItemLevelRepetition, 3);
  EXPECT_EQ(v.bossHealth, 3);
  EXPECT_EQ(v.ballMachineBallCount, 10);
  EXPECT_EQ(v.levelOrderArray, kDefaultLevelOrder);
  EXPECT_EQ(v.collectableOrderArray, kDefaultCollectableOrder);
  EXPECT_FALSE(v.useRateUs);
  EXPECT_TRUE(v.openShopAfterClaim);
  EXPECT_TRUE(v.openShopAfterNoThanks);
  EXPECT_TRUE(v.claimComesAfter3x);
  EXPECT_TRUE(v.useSingleBoss);
  EXPECT_EQ(v.numberOfVideosToWatchForItems, 3);
  EXPECT_EQ(v.numberOfVideosToWatchForBalls, 1);
  EXPECT_EQ(v.ballPrice, 500);
  EXPECT_EQ(v.accessoryPrice, 500);
  EXPECT_TRUE(v.showLockedBallItems);
  EXPECT_EQ(v.foulCounter, 5);
  EXPECT_FALSE(v.activateBallCounter);
  EXPECT_TRUE(v.activateHeartCounter);
  EXPECT_TRUE(v.activateFoul);
  EXPECT_TRUE(v.showTutorial);
  EXPECT_EQ(v.tutorialPlayerCount, 2);
  EXPECT_FLOAT_EQ(v.levelWaitTimeBetweenPlayers, 1.5f);
  EXPECT_FLOAT_EQ(v.tutorialWaitTimeBetweenPlayers, 3);
  EXPECT_FLOAT_EQ(v.initialWaitTimeInStart, 0.75f);
  EXPECT_FLOAT_EQ(v.faulWaitTimeForFix, 2);
  EXPECT_EQ(v.marketCoinEarnAmount, 200);
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(RemoteVariablesTest, EveryKeyIsReadIntoItsField) {
  // Each value differs from its field's default, so a key that is misspelt or not read shows up.
  // The integers run from 11 to 22 without repeats, which also exposes two fields that are
  // swapped. The delay is given as text to take it through the conversion from a string.
  const RemoteValues& v = Load(R"({
    "No Thanks Button Delay": "4.5", "Level Earning": 11, "Additional Block Earning": 12,
    "Sneaker Level Repetition": 13, "Boss Health": 14, "Ball Machine Ball Count": 15,
    "Level Order": "Boss,Boss,Normal,Normal,AlleyOop", "Collectable Order": "Bag,Bag,Hat,Hat",
    "Use Rate Us": true, "Open Shop After Claim": false, "Open Shop After No Thanks": false,
    "Claim Comes After 3x": false, "Use Single Boss": false,
    "Number of Videos for Players and Sneakers": 16, "Number of Videos for Ball": 17,
    "Ball Price": 18, "Accessory Price": 19, "Show Preview Locked Shop Items": false,
    "Foul Count to Lose": 20, "Activate Ball Counter": true, "Activate Heart Counter": false,
    "Activate Foul Counter": false, "Show Tutorial": false, "Tutorial Player Count": 21,
    "Wait Time Between Players In Level": 0.5, "Wait Time Between Players In Tutorial": 6,
    "Initial Wait Time In Start": 0.25, "Faul Wait Time For Fix": 1, "Market Coin Gain Amount": 22
  })");
  EXPECT_FLOAT_EQ(v.noThanksButtonDelay, 4.5f);
  const std::vector<int> integers = {v.levelEarning,
                                     v.additionBlockEarning,
                                     v.inGameItemLevelRepetition,
                                     v.bossHealth,
                                     v.ballMachineBallCount,
                                     v.numberOfVideosToWatchForItems,
                                     v.numberOfVideosToWatchForBalls,
                                     v.ballPrice,
                                     v.accessoryPrice,
                                     v.foulCounter,
                                     v.tutorialPlayerCount,
                                     v.marketCoinEarnAmount};
  EXPECT_EQ(integers, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(v.levelOrderArray, (Texts{"Boss", "Boss", "Normal", "Normal", "AlleyOop"}));
  EXPECT_EQ(v.collectableOrderArray, (Texts{"Bag", "Bag", "Hat", "Hat"}));
  EXPECT_TRUE(v.useRateUs);
  const std::vector<bool> switchedOff = {
      v.openShopAfterClaim,  v.openShopAfterNoThanks, v.claimComesAfter3x, v.useSingleBoss,
      v.showLockedBallItems, v.activateHeartCounter,  v.activateFoul,      v.showTutorial};
  EXPECT_EQ(switchedOff, std::vector<bool>(8, false));
  // The heart counter has to be off in the JSON above, or the ball counter would be forced to
  // false.
  EXPECT_TRUE(v.activateBallCounter);
  EXPECT_FLOAT_EQ(v.levelWaitTimeBetweenPlayers, 0.5f);
  EXPECT_FLOAT_EQ(v.tutorialWaitTimeBetweenPlayers, 6);
  EXPECT_FLOAT_EQ(v.initialWaitTimeInStart, 0.25f);
  EXPECT_FLOAT_EQ(v.faulWaitTimeForFix, 1);
}

TEST_F(RemoteVariablesTest, HeartCounterSwitchesTheBallCounterOff) {
  struct CounterCase {
    const char* json;
    bool ballCounter;
    bool heartCounter;
  };
  // In the third case the heart counter isn't named, but its default is true, so it still turns
  // the ball counter from true to false.
  const CounterCase cases[] = {
      {R"({"Activate Ball Counter": true, "Activate Heart Counter": false})", true, false},
      {R"({"Activate Ball Counter": true, "Activate Heart Counter": true})", false, true},
      {R"({"Activate Ball Counter": true})", false, true},
      {R"({"Activate Ball Counter": false, "Activate Heart Counter": false})", false, false},
  };
  for (const CounterCase& c : cases) {
    const RemoteValues& v = Load(c.json);
    EXPECT_EQ(v.activateBallCounter, c.ballCounter) << c.json;
    EXPECT_EQ(v.activateHeartCounter, c.heartCounter) << c.json;
  }
}

TEST_F(RemoteVariablesTest, LevelOrderIsTakenAsWritten) {
  // Five entries are enough even when they repeat one kind and leave out the others.
  EXPECT_EQ(Load(R"({"Level Order": "Boss,Boss,Boss,Boss,Boss"})").levelOrderArray,
            Texts(5, "Boss"));
  // The blank stays: the scene choice plays an unknown kind as a normal level.
  EXPECT_EQ(
      Load(R"({"Level Order": "Normal, AlleyOop,Tramboline,BallMachine,Boss"})").levelOrderArray,
      (Texts{"Normal", " AlleyOop", "Tramboline", "BallMachine", "Boss"}));
  EXPECT_EQ(
      Load(R"({"Level Order": "Normal,Normal,Normal,Normal,Normal,Boss"})").levelOrderArray.size(),
      6u);
}

TEST_F(RemoteVariablesTest, ShortListsAreReplacedByTheirDefault) {
  struct ShortCase {
    const char* json;
    const char* key;
  };
  // Four level entries are one fewer than the default's five, so the whole list is replaced, not
  // filled up. The list that a case doesn't name has its default anyway and adds no warning, which
  // keeps the count at 1.
  const ShortCase cases[] = {
      {R"({"Level Order": "Boss,Boss,Boss,Boss"})", "\"Level Order\""},
      {R"({"Level Order": ""})", "\"Level Order\""},
      {R"({"Collectable Order": "Hat,Hat,Hat"})", "\"Collectable Order\""},
  };
  for (const ShortCase& c : cases) {
    LogCapture log;
    const RemoteValues& v = Load(c.json);
    EXPECT_EQ(v.levelOrderArray, kDefaultLevelOrder) << c.json;
    EXPECT_EQ(v.collectableOrderArray, kDefaultCollectableOrder) << c.json;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.json;
    EXPECT_TRUE(log.Contains(c.key)) << c.json;
  }
}

TEST_F(RemoteVariablesTest, UnconvertibleValueTakesItsDefaultAndSparesTheKeysAfterIt) {
  LogCapture log;
  // "lots" is no number, so the first key falls back to 100 with the one warning; the keys read
  // after it keep their values, and "300" as text becomes 300.
  const RemoteValues& v = Load(R"({"Level Earning": "lots", "Additional Block Earning": 40,
    "Boss Health": 9, "Market Coin Gain Amount": "300"})");
  EXPECT_EQ(v.levelEarning, 100);
  EXPECT_EQ(v.additionBlockEarning, 40);
  EXPECT_EQ(v.bossHealth, 9);
  EXPECT_EQ(v.marketCoinEarnAmount, 300);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Level Earning\""));
}

TEST_F(RemoteVariablesTest, ANumberOutOfRangeTakesTheNearestBoundWithOneWarning) {
  struct RangeCase {
    const char* json;
    const char* key;
    float expected;
    float RemoteValues::*seconds = nullptr;  // the float field, or
    int RemoteValues::*count = nullptr;      // the integer field
  };
  const RangeCase cases[] = {
      {R"({"Initial Wait Time In Start": 1e30})", "Initial Wait Time In Start", 60,
       &RemoteValues::initialWaitTimeInStart},
      {R"({"Faul Wait Time For Fix": -2})", "Faul Wait Time For Fix", 0,
       &RemoteValues::faulWaitTimeForFix},
      {R"({"No Thanks Button Delay": "900"})", "No Thanks Button Delay", 60,
       &RemoteValues::noThanksButtonDelay},
      {R"({"Wait Time Between Players In Level": -0.5})", "Wait Time Between Players In Level", 0,
       &RemoteValues::levelWaitTimeBetweenPlayers},
      {R"({"Level Earning": 2000000000})", "Level Earning", 1'000'000, nullptr,
       &RemoteValues::levelEarning},
      {R"({"Ball Price": -5})", "Ball Price", 0, nullptr, &RemoteValues::ballPrice},
      {R"({"Boss Health": 0})", "Boss Health", 1, nullptr, &RemoteValues::bossHealth},
      {R"({"Ball Machine Ball Count": 100000})", "Ball Machine Ball Count", 100, nullptr,
       &RemoteValues::ballMachineBallCount},
      {R"({"Foul Count to Lose": -1})", "Foul Count to Lose", 1, nullptr,
       &RemoteValues::foulCounter},
      {R"({"Sneaker Level Repetition": -700})", "Sneaker Level Repetition", -100, nullptr,
       &RemoteValues::inGameItemLevelRepetition},
      {R"({"Tutorial Player Count": 0})", "Tutorial Player Count", 1, nullptr,
       &RemoteValues::tutorialPlayerCount},
      // Beyond a float it does not convert at all: the default, still with one warning.
      {R"({"Initial Wait Time In Start": 1e300})", "Initial Wait Time In Start", 0.75f,
       &RemoteValues::initialWaitTimeInStart},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    const RemoteValues& v = Load(c.json);
    EXPECT_FLOAT_EQ(c.seconds ? v.*c.seconds : static_cast<float>(v.*c.count), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"" + std::string(c.key) + "\""));
  }
}

TEST_F(RemoteVariablesTest, FirstReaderLoadsAndTheValuesStayForTheRun) {
  // Load isn't used here because it would read the values itself; this test needs the first read
  // to be its own.
  RemoteVariables::Install(*RemoteConfig::Parse(R"({"Boss Health": 8})"));
  // No explicit SetRemoteVariables: a component reading early still sees the configuration.
  EXPECT_EQ(RemoteVariables::values().bossHealth, 8);
  EXPECT_EQ(RemoteVariables::values().levelOrderArray, kDefaultLevelOrder);

  // The values are already loaded, so a second configuration and an explicit set leave 8 in place;
  // the two calls log one warning between them.
  LogCapture log;
  RemoteVariables::Install(*RemoteConfig::Parse(R"({"Boss Health": 2})"));
  RemoteVariables::SetRemoteVariables();
  EXPECT_EQ(RemoteVariables::values().bossHealth, 8);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RemoteVariablesTest, SplitKeepsEveryEntryAsWritten) {
  // Commas alone separate: n commas give n + 1 entries, blanks and empty entries included, so
  // "a,,b," with three commas gives four.
  const std::pair<const char*, Texts> cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {",", {"", ""}},
      {"a,,b,", {"a", "", "b", ""}},
      {" a , b", {" a ", " b"}},
  };
  for (const auto& [text, entries] : cases)
    EXPECT_EQ(RemoteVariables::SplitToArray(text), entries) << text;
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

TEST(RemoteVariablesComponent, SecondComponentDestroysItselfAndFirstSurvivesSceneLoads) {
  // This test is outside the fixture, so it clears the static state of earlier tests itself.
  RemoteVariables::Reset();
  World world;
  world.RegisterScene({1, "Normal", [](World& w) {
                         w.CreateObject("Remote Variables").AddComponent<RemoteVariables>();
                       }});
  world.LoadScene(1);
  RemoteVariables* first = RemoteVariables::instance.get();
  ASSERT_NE(first, nullptr);
  world.LoadScene(1);
  EXPECT_EQ(RemoteVariables::instance.get(), first);
  // One object left means that the second component took its whole object with it.
  EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 1u);
  EXPECT_EQ(RemoteVariables::values().levelEarning, 100);
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

// The driver reads every component by its data model's field names; the tuning holder too.
TEST(RemoteVariablesComponent, DescribesEveryValueUnderItsFieldName) {
  RemoteVariables::Reset();
  RemoteVariables::Install(*RemoteConfig::Parse(
      R"({"Foul Count to Lose": 7, "Level Order": "Boss,Boss,Boss,Boss,Boss", "Use Rate Us": true,
          "No Thanks Button Delay": 1.5})"));
  World world;
  Inspector inspector;
  world.CreateObject("Remote Variables").AddComponent<RemoteVariables>().Describe(inspector);
  const Json& fields = inspector.fields();
  const char* const names[] = {"noThanksButtonDelay",
                               "levelEarning",
                               "additionBlockEarning",
                               "inGameItemLevelRepetition",
                               "bossHealth",
                               "ballMachineBallCount",
                               "levelOrderArray",
                               "collectableOrderArray",
                               "useRateUs",
                               "openShopAfterClaim",
                               "openShopAfterNoThanks",
                               "claimComesAfter3x",
                               "useSingleBoss",
                               "numberOfVideosToWatchForItems",
                               "numberOfVideosToWatchForBalls",
                               "ballPrice",
                               "accessoryPrice",
                               "showLockedBallItems",
                               "foulCounter",
                               "activateBallCounter",
                               "activateHeartCounter",
                               "activateFoul",
                               "showTutorial",
                               "tutorialPlayerCount",
                               "levelWaitTimeBetweenPlayers",
                               "tutorialWaitTimeBetweenPlayers",
                               "initialWaitTimeInStart",
                               "faulWaitTimeForFix",
                               "marketCoinEarnAmount"};
  EXPECT_EQ(fields.size(), std::size(names));
  for (const char* name : names) EXPECT_TRUE(fields.contains(name)) << name;
  EXPECT_EQ(fields["foulCounter"], 7);
  EXPECT_EQ(fields["levelOrderArray"], Json(Texts(5, "Boss")));
  EXPECT_EQ(fields["useRateUs"], true);
  EXPECT_FLOAT_EQ(fields["noThanksButtonDelay"].get<float>(), 1.5f);
  EXPECT_EQ(fields["levelEarning"], 100);
  EXPECT_FALSE(fields.contains("Foul Count to Lose"));
  RemoteVariables::Reset();
}

}  // namespace
}  // namespace rg
