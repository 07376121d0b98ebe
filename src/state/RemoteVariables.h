#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/RemoteConfig.h"

namespace rg {

// The tuning values of one run. Every component reads them directly through
// RemoteVariables::values(); the built-in defaults live in the key table of RemoteVariables.cpp.
struct RemoteValues {
  float noThanksButtonDelay = 0;  // seconds
  int levelEarning = 0;
  int additionBlockEarning = 0;
  int inGameItemLevelRepetition = 0;
  int bossHealth = 0;
  int ballMachineBallCount = 0;
  std::vector<std::string> levelOrderArray;        // level kind of each of the five slots
  std::vector<std::string> collectableOrderArray;  // category of each of the four slots
  bool useRateUs = false;
  bool openShopAfterClaim = false;
  bool openShopAfterNoThanks = false;
  bool claimComesAfter3x = false;
  bool useSingleBoss = false;
  int numberOfVideosToWatchForItems = 0;
  int numberOfVideosToWatchForBalls = 0;
  int ballPrice = 0;
  int accessoryPrice = 0;
  bool showLockedBallItems = false;
  int foulCounter = 0;
  bool activateBallCounter = false;
  bool activateHeartCounter = false;
  bool activateFoul = false;
  bool showTutorial = false;
  int tutorialPlayerCount = 0;
  float levelWaitTimeBetweenPlayers = 0;     // seconds
  float tutorialWaitTimeBetweenPlayers = 0;  // seconds
  float initialWaitTimeInStart = 0;          // seconds
  float faulWaitTimeForFix = 0;              // seconds
  int marketCoinEarnAmount = 0;
};

// Class-wide holder of the tuning values, read once per run from the installed configuration.
// Main thread only. As a scene component it is a singleton that survives scene loads; its
// creation makes sure the values are read, though any earlier reader already did.
class RemoteVariables : public Component {
 public:
  static inline Ref<RemoteVariables> instance;

  std::string_view TypeName() const override { return "RemoteVariables"; }
  void OnCreate() override;
  void Describe(Inspector& inspector) override;

  // The values of this run. The first use reads them, so a reader that runs before anything
  // else asked for them still gets the configured values, never zeros and empty lists.
  static const RemoteValues& values();

  // The configuration this run reads; installed at start-up, before any reader.
  static void Install(RemoteConfig source);
  // The configuration installed for this run (the automation driver adds its values to it).
  static const RemoteConfig& installed();

  // Reads every key in table order, then lets the heart counter switch the ball counter off.
  // Only the first call of a run reads; the values never change during a run.
  static void SetRemoteVariables();

  // Splits on every comma: no trimming, empty entries kept, "" gives one empty entry.
  static std::vector<std::string> SplitToArray(std::string_view text);

  // Forgets the installed configuration and the values read from it (tests).
  static void Reset();
};

}  // namespace rg
