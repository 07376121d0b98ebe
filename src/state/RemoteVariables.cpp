/*
 * Turns the installed configuration into the typed tuning values of a run. One table ties each key
 * to its default and its field; ReadAll walks it to fill a RemoteValues, and Describe walks it
 * again to show them. The configuration, the values and a loaded flag sit in one static Run. The
 * first call that needs the values reads them and sets the flag, so Install has to come before it;
 * Reset starts over.
 */
#include "state/RemoteVariables.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {
namespace {

using TextList = std::vector<std::string>;

// Lists are configured, and defaulted, as comma-separated text.
template <typename T>
struct DefaultOf {
  using type = T;
};
// The default stays plain text so that it passes through the same splitting as a configured list.
template <>
struct DefaultOf<TextList> {
  using type = std::string_view;
};

template <typename T>
struct TypedKey {
  typename DefaultOf<T>::type defaultValue;
  T RemoteValues::*field;
};

struct TuningKey {
  // T comes from the member pointer alone, because a nested type such as DefaultOf<T>::type takes
  // no part in deduction. The row "Boss Health" points at an int field, so it becomes a
  // TypedKey<int> with default 3.
  template <typename T>
  TuningKey(std::string_view key, typename DefaultOf<T>::type defaultValue, T RemoteValues::*field)
      : key(key), typed(TypedKey<T>{defaultValue, field}) {}

  std::string_view key;
  std::variant<TypedKey<float>, TypedKey<int>, TypedKey<bool>, TypedKey<TextList>> typed;
};

// Read in this order; the keys are the configuration service's own texts.
const TuningKey kTuningKeys[] = {
    {"No Thanks Button Delay", 3.0f, &RemoteValues::noThanksButtonDelay},
    {"Level Earning", 100, &RemoteValues::levelEarning},
    {"Additional Block Earning", 25, &RemoteValues::additionBlockEarning},
    {"Sneaker Level Repetition", 3, &RemoteValues::inGameItemLevelRepetition},
    {"Boss Health", 3, &RemoteValues::bossHealth},
    {"Ball Machine Ball Count", 10, &RemoteValues::ballMachineBallCount},
    {"Level Order", "Normal,AlleyOop,Tramboline,BallMachine,Boss", &RemoteValues::levelOrderArray},
    {"Collectable Order", "Sneaker,Hat,Sleeve,Bag", &RemoteValues::collectableOrderArray},
    {"Use Rate Us", false, &RemoteValues::useRateUs},
    {"Open Shop After Claim", true, &RemoteValues::openShopAfterClaim},
    {"Open Shop After No Thanks", true, &RemoteValues::openShopAfterNoThanks},
    {"Claim Comes After 3x", true, &RemoteValues::claimComesAfter3x},
    {"Use Single Boss", true, &RemoteValues::useSingleBoss},
    {"Number of Videos for Players and Sneakers", 3, &RemoteValues::numberOfVideosToWatchForItems},
    {"Number of Videos for Ball", 1, &RemoteValues::numberOfVideosToWatchForBalls},
    {"Ball Price", 500, &RemoteValues::ballPrice},
    {"Accessory Price", 500, &RemoteValues::accessoryPrice},
    {"Show Preview Locked Shop Items", true, &RemoteValues::showLockedBallItems},
    {"Foul Count to Lose", 5, &RemoteValues::foulCounter},
    {"Activate Ball Counter", false, &RemoteValues::activateBallCounter},
    {"Activate Heart Counter", true, &RemoteValues::activateHeartCounter},
    {"Activate Foul Counter", true, &RemoteValues::activateFoul},
    {"Show Tutorial", true, &RemoteValues::showTutorial},
    {"Tutorial Player Count", 2, &RemoteValues::tutorialPlayerCount},
    {"Wait Time Between Players In Level", 1.5f, &RemoteValues::levelWaitTimeBetweenPlayers},
    {"Wait Time Between Players In Tutorial", 3.0f, &RemoteValues::tutorialWaitTimeBetweenPlayers},
    {"Initial Wait Time In Start", 0.75f, &RemoteValues::initialWaitTimeInStart},
    {"Faul Wait Time For Fix", 2.0f, &RemoteValues::faulWaitTimeForFix},
    {"Market Coin Gain Amount", 200, &RemoteValues::marketCoinEarnAmount},
};

float ReadValue(const RemoteConfig& config, std::string_view key, float defaultValue) {
  return config.GetFloat(key, defaultValue);
}
int ReadValue(const RemoteConfig& config, std::string_view key, int defaultValue) {
  return config.GetInt(key, defaultValue);
}
bool ReadValue(const RemoteConfig& config, std::string_view key, bool defaultValue) {
  return config.GetBool(key, defaultValue);
}
// Only the number of entries is compared. With the four-entry default of "Collectable Order", the
// text "Hat,Bag" gives two entries and the whole default list is used, not a mix; five entries are
// kept as they are.
TextList ReadValue(const RemoteConfig& config, std::string_view key, std::string_view defaultText) {
  TextList list = RemoteVariables::SplitToArray(config.GetString(key, defaultText));
  TextList defaultList = RemoteVariables::SplitToArray(defaultText);
  // The game indexes every slot of the default list, so a shorter list would be read past its end.
  if (list.size() >= defaultList.size()) return list;
  Log::Warning("remote value \"" + std::string(key) + "\" has " + std::to_string(list.size()) +
               " entries, fewer than " + std::to_string(defaultList.size()) +
               "; the default applies");
  return defaultList;
}

// A field is filled only through its table row; a new field without one would keep the zero or
// empty value it starts with.
RemoteValues ReadAll(const RemoteConfig& config) {
  RemoteValues values;
  for (const TuningKey& entry : kTuningKeys) {
    std::visit(
        [&](const auto& typed) {
          // The type of the default selects the ReadValue overload at compile time, so a bool row
          // reaches GetBool and a text default reaches the list version.
          values.*typed.field = ReadValue(config, entry.key, typed.defaultValue);
        },
        entry.typed);
  }
  // Blocks and hearts are two alternative ways to lose; hearts win when both are switched on.
  if (values.activateBallCounter && values.activateHeartCounter) values.activateBallCounter = false;
  return values;
}

struct Run {
  RemoteConfig source;
  RemoteValues values;
  bool loaded = false;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
Run& CurrentRun() {
  static Run run;
  return run;
}

}  // namespace

// The reference always names the same object. After Reset it shows zeros and empty lists until the
// next read fills it again.
const RemoteValues& RemoteVariables::values() {
  SetRemoteVariables();
  return CurrentRun().values;
}

void RemoteVariables::Install(RemoteConfig source) {
  Run& run = CurrentRun();
  if (run.loaded)
    Log::Warning(
        "remote configuration installed after the tuning values were read; ignored for this "
        "run");
  // After a late call installed() returns the new configuration, while the values stay as read
  // because loaded remains true.
  run.source = std::move(source);
}

const RemoteConfig& RemoteVariables::installed() {
  return CurrentRun().source;
}

void RemoteVariables::SetRemoteVariables() {
  Run& run = CurrentRun();
  if (run.loaded) return;
  run.values = ReadAll(run.source);
  run.loaded = true;
}

std::vector<std::string> RemoteVariables::SplitToArray(std::string_view text) {
  std::vector<std::string> entries;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma, comma is npos and the huge count is clamped to the end of the text.
    // "a,,b" gives "a", "" and "b"; after a trailing comma start equals the size, which substr
    // accepts and returns as an empty entry.
    entries.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return entries;
    start = comma + 1;
  }
}

void RemoteVariables::Reset() {
  CurrentRun() = Run{};
}

void RemoteVariables::OnCreate() {
  // A component that does not get the claim stops here and is not registered to outlive scene
  // loads.
  if (!ClaimInstance(instance, this)) return;
  world().KeepAcrossLoads(object());
  SetRemoteVariables();
}

// Reported under the configuration keys, the names a tuner knows them by.
void RemoteVariables::Describe(Inspector& inspector) {
  // Going through values() makes an inspection before any other reader show configured values; it
  // also fixes them for the run.
  const RemoteValues& current = values();
  for (const TuningKey& entry : kTuningKeys)
    std::visit([&](const auto& typed) { inspector.Field(entry.key, current.*typed.field); },
               entry.typed);
}

}  // namespace rg
