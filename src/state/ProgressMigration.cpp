/*
 * Brings saved progress from whatever layout version it holds up to the newest by running the
 * missing steps in order. Each step changes the data and then writes its own version, so a
 * finished step is not run again. Later steps build on earlier ones, for example by growing lists
 * that those created, so the table's order matters.
 */
#include "state/ProgressMigration.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/ProgressKeys.h"

namespace rg {
namespace {

using namespace keys;

// Versions are compared as the 32-bit floats the store holds. 1.3 and 1.4 have no exact float
// and lie just below their decimal value, so comparing with doubles would rerun their steps at
// every start and would never recognise a stored 2.2.
constexpr float kBrokenVersion = 2.2f;
// Equal to step A's bound, so a repaired store skips A, which would reset its coins and lists, and
// goes on with step B.
constexpr float kRepairedVersion = 1.2f;

struct Settings {
  bool showTutorial;
  std::string_view coinKey;
  std::string_view pointsKey;
};

// The list sizes below are those of the layout each step introduced.
std::vector<bool> OnlyDefaultItem(int size) {
  // The size must be at least 1, since the first flag is written unconditionally.
  std::vector<bool> flags(static_cast<std::size_t>(size), false);
  flags[0] = true;
  return flags;
}

// Replaces a value only when it is one of those listed, so real progress survives: with {0} and 1,
// level 0 becomes 1 but level 7 stays.
void SetWhenOneOf(ProgressStore& progress, std::string_view key,
                  std::initializer_list<int> currentValues, int value) {
  if (std::find(currentValues.begin(), currentValues.end(), progress.GetInt(key)) !=
      currentValues.end()) {
    progress.SetInt(key, value);
  }
}

void StepA(ProgressStore& progress, const Settings& settings) {
  progress.SetInt(settings.coinKey, 0);
  progress.SetInt(settings.pointsKey, 0);
  SetWhenOneOf(progress, kLevel, {0}, 1);
  SetWhenOneOf(progress, kTarvixLevel, {0}, 1);
  progress.SetInt(kCurrentBossIndex, 1);
  progress.SetInt(kCurrentShownSneakerIndex, 1);
  for (auto key : {kOwnedBalls, kOwnedPlayers, kOwnedSneakers, kShownPlayers, kShownSneakers}) {
    progress.SetFlagList(key, OnlyDefaultItem(6));
  }
  for (auto key :
       {kTotalVideosWatchedSneakers, kTotalVideosWatchedPlayers, kTotalVideosWatchedBalls}) {
    progress.SetNumberList(key, std::vector<std::int32_t>(6, 0));
  }
  for (auto key : {kLastSelectedOwnedSneaker, kLastSelectedOwnedBall, kLastSelectedOwnedPlayer}) {
    progress.SetInt(key, 0);
  }
  progress.SetString(kSound, std::string(kEnabled));
  progress.SetString(kVibration, std::string(kEnabled));
  progress.SetFloat(kVersion, 1.2f);
}

void StepB(ProgressStore& progress, const Settings& settings) {
  IncreaseBoolArraySize(progress, kOwnedPlayers, 12);
  IncreaseBoolArraySize(progress, kShownPlayers, 12);
  IncreaseIntArraySize(progress, kTotalVideosWatchedPlayers, 12);
  // Level 0 stands for "tutorial pending".
  int firstLevel = settings.showTutorial ? 0 : 1;
  if (settings.showTutorial) progress.SetFlag(kTutorialPlayed, false);
  // Step A has already turned an empty store's level into 1, so 1 is listed too; with the tutorial
  // on it goes back to 0.
  SetWhenOneOf(progress, kLevel, {0, 1}, firstLevel);
  SetWhenOneOf(progress, kTarvixLevel, {0, 1}, firstLevel);
  progress.SetFloat(kVersion, 1.3f);
}

void StepC(ProgressStore& progress, const Settings&) {
  progress.SetFlag(kVersionRepaired, true);
  progress.SetFloat(kVersion, 1.4f);
}

void StepD(ProgressStore& progress, const Settings&) {
  for (auto key : {kCurrentShownHatIndex, kCurrentShownSleeveIndex, kCurrentShownBagIndex}) {
    progress.SetInt(key, 1);
  }
  progress.SetInt(kCurrentIndexInCollectableArray, 0);
  // Hats and bags start with 6 entries and are grown to 12 by step E; sleeves have 12 from the
  // start.
  progress.SetFlagList(kOwnedHats, OnlyDefaultItem(6));
  progress.SetFlagList(kOwnedSleeves, OnlyDefaultItem(12));
  progress.SetFlagList(kOwnedBags, OnlyDefaultItem(6));
  progress.SetFlagList(kShownHats, OnlyDefaultItem(6));
  progress.SetFlagList(kShownBags, OnlyDefaultItem(6));
  progress.SetFlagList(kShownSleeves, OnlyDefaultItem(12));
  progress.SetFlagList(kShownBalls, OnlyDefaultItem(6));
  for (auto key : {kLastSelectedOwnedHat, kLastSelectedOwnedSleeve, kLastSelectedOwnedBag}) {
    progress.SetInt(key, 0);
  }
  progress.DeleteKey(kTarvixLevel);
  // Ends the use of 0 written by step B. The tutorial is not lost, because LevelSlotFor treats
  // levels 0 and 1 alike.
  SetWhenOneOf(progress, kLevel, {0}, 1);
  progress.DeleteKey(kTutorialPlayed);
  progress.SetFloat(kVersion, 1.5f);
}

// Sleeves and sneakers are left out: their lists already have the 12 and 6 entries their
// categories need.
void StepE(ProgressStore& progress, const Settings&) {
  for (auto key : {kShownHats, kOwnedHats, kShownBags, kOwnedBags, kShownBalls, kOwnedBalls}) {
    IncreaseBoolArraySize(progress, key, 12);
  }
  IncreaseBoolArraySize(progress, kShownPlayers, 30);
  IncreaseBoolArraySize(progress, kOwnedPlayers, 30);
  IncreaseIntArraySize(progress, kTotalVideosWatchedPlayers, 30);
  progress.DeleteKey(kTotalVideosWatchedSneakers);
  progress.SetFloat(kVersion, 1.6f);
}

// Changes no data, only the version.
void StepF(ProgressStore& progress, const Settings&) {
  progress.SetFloat(kVersion, 1.61f);
}

struct Step {
  float runsBelow;
  void (*run)(ProgressStore&, const Settings&);
};

// Bounds must rise, and each must be the same float literal its step stores; a step that stored
// less than its bound would run again at every start.
constexpr std::array<Step, 6> kSteps{{
    {1.2f, StepA},
    {1.3f, StepB},
    {1.4f, StepC},
    {1.5f, StepD},
    {1.6f, StepE},
    {1.61f, StepF},
}};

// A negative size counts as 0; cast directly, it would become a huge unsigned number.
std::size_t ListSize(int newSize) {
  return static_cast<std::size_t>(std::max(newSize, 0));
}

}  // namespace

void InitializeProgressStore(ProgressStore& progress, bool showTutorial, std::string_view coinKey,
                             std::string_view pointsKey) {
  const Settings settings{showTutorial, coinKey, pointsKey};
  float version = progress.GetFloat(kVersion);
  // Some stores were written with 2.2 where 1.2 was meant; the flag set by step C tells a real
  // 2.2 from those.
  if (version == kBrokenVersion && !progress.GetFlag(kVersionRepaired, false)) {
    progress.SetFloat(kVersion, kRepairedVersion);
    version = kRepairedVersion;
  }
  // The version read at the start decides every step, so an empty store runs all six.
  for (const Step& step : kSteps) {
    // A store at 1.4 skips A, B and C, since 1.4f is not below 1.4f, and runs D, E and F.
    if (version < step.runsBelow) {
      // Scoped to one pass of the loop, so a step's data and its new version are saved together.
      ProgressStore::SaveBatch oneSavePerStep(progress);
      step.run(progress, settings);
    }
  }
}

void IncreaseBoolArraySize(ProgressStore& progress, std::string_view arrayName, int newSize) {
  std::vector<bool> flags = progress.GetFlagList(arrayName);
  // Added flags are false, so new items start neither owned nor revealed. A list longer than the
  // new size is cut.
  flags.resize(ListSize(newSize));
  progress.SetFlagList(arrayName, flags);
}

void IncreaseIntArraySize(ProgressStore& progress, std::string_view arrayName, int newSize) {
  std::vector<std::int32_t> numbers = progress.GetNumberList(arrayName);
  // Added entries start at 0, and existing counts keep their places.
  numbers.resize(ListSize(newSize));
  progress.SetNumberList(arrayName, numbers);
}

}  // namespace rg
