#include "state/RemoteVariables.h"

#include <type_traits>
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

// The values a number may take; switches and lists have none.
template <typename T>
struct BoundsOf {};
template <typename T>
requires std::is_same_v<T, int> || std::is_same_v<T, float>
struct BoundsOf<T> {
  T min, max;
};

template <typename T>
struct TypedKey {
  typename DefaultOf<T>::type defaultValue;
  T RemoteValues::*field;
  BoundsOf<T> bounds;
};

struct TuningKey {
  template <typename T>
  requires std::is_same_v<T, bool> || std::is_same_v<T, TextList> TuningKey(
      std::string_view key, std::string_view name, typename DefaultOf<T>::type defaultValue,
      T RemoteValues::*field)
      : key(key), name(name), typed(TypedKey<T>{defaultValue, field, {}}) {}
  // Every number has its range: a price of 1e9 or a delay of 1e30 would break the game.
  template <typename T>
  requires std::is_same_v<T, int> || std::is_same_v<T, float> TuningKey(std::string_view key,
                                                                        std::string_view name,
                                                                        T defaultValue,
                                                                        T RemoteValues::*field,
                                                                        T min, T max)
      : key(key), name(name), typed(TypedKey<T>{defaultValue, field, {min, max}}) {}

  std::string_view key;
  std::string_view name;  // the field's, as the driver reports it
  std::variant<TypedKey<float>, TypedKey<int>, TypedKey<bool>, TypedKey<TextList>> typed;
};

// Read in this order; the keys are the configuration service's own texts.
// Ranges: delays up to a minute; earnings and prices up to a million coins, so that a tripled
// level's earning and any balance stay far from the integer limit; counts of at least one
// where none would stall a level.
constexpr float kMaxSeconds = 60;
constexpr int kMaxCoins = 1'000'000;
constexpr int kMaxCount = 100;

const TuningKey kTuningKeys[] = {
    {"No Thanks Button Delay", "noThanksButtonDelay", 3.0f, &RemoteValues::noThanksButtonDelay,
     0.0f, kMaxSeconds},
    {"Level Earning", "levelEarning", 100, &RemoteValues::levelEarning, 0, kMaxCoins},
    {"Additional Block Earning", "additionBlockEarning", 25, &RemoteValues::additionBlockEarning, 0,
     kMaxCoins},
    // Every r-th level; a negative r counts as its size (-1: every level), 0: none.
    {"Sneaker Level Repetition", "inGameItemLevelRepetition", 3,
     &RemoteValues::inGameItemLevelRepetition, -kMaxCount, kMaxCount},
    {"Boss Health", "bossHealth", 3, &RemoteValues::bossHealth, 1, kMaxCount},
    // 0: a ball-machine level that ends at once.
    {"Ball Machine Ball Count", "ballMachineBallCount", 10, &RemoteValues::ballMachineBallCount, 0,
     kMaxCount},
    {"Level Order", "levelOrderArray", "Normal,AlleyOop,Tramboline,BallMachine,Boss",
     &RemoteValues::levelOrderArray},
    {"Collectable Order", "collectableOrderArray", "Sneaker,Hat,Sleeve,Bag",
     &RemoteValues::collectableOrderArray},
    {"Use Rate Us", "useRateUs", false, &RemoteValues::useRateUs},
    {"Open Shop After Claim", "openShopAfterClaim", true, &RemoteValues::openShopAfterClaim},
    {"Open Shop After No Thanks", "openShopAfterNoThanks", true,
     &RemoteValues::openShopAfterNoThanks},
    {"Claim Comes After 3x", "claimComesAfter3x", true, &RemoteValues::claimComesAfter3x},
    {"Use Single Boss", "useSingleBoss", true, &RemoteValues::useSingleBoss},
    {"Number of Videos for Players and Sneakers", "numberOfVideosToWatchForItems", 3,
     &RemoteValues::numberOfVideosToWatchForItems, 1, kMaxCount},
    {"Number of Videos for Ball", "numberOfVideosToWatchForBalls", 1,
     &RemoteValues::numberOfVideosToWatchForBalls, 1, kMaxCount},
    {"Ball Price", "ballPrice", 500, &RemoteValues::ballPrice, 0, kMaxCoins},
    {"Accessory Price", "accessoryPrice", 500, &RemoteValues::accessoryPrice, 0, kMaxCoins},
    {"Show Preview Locked Shop Items", "showLockedBallItems", true,
     &RemoteValues::showLockedBallItems},
    {"Foul Count to Lose", "foulCounter", 5, &RemoteValues::foulCounter, 1, kMaxCount},
    {"Activate Ball Counter", "activateBallCounter", false, &RemoteValues::activateBallCounter},
    {"Activate Heart Counter", "activateHeartCounter", true, &RemoteValues::activateHeartCounter},
    {"Activate Foul Counter", "activateFoul", true, &RemoteValues::activateFoul},
    {"Show Tutorial", "showTutorial", true, &RemoteValues::showTutorial},
    {"Tutorial Player Count", "tutorialPlayerCount", 2, &RemoteValues::tutorialPlayerCount, 1,
     kMaxCount},
    {"Wait Time Between Players In Level", "levelWaitTimeBetweenPlayers", 1.5f,
     &RemoteValues::levelWaitTimeBetweenPlayers, 0.0f, kMaxSeconds},
    {"Wait Time Between Players In Tutorial", "tutorialWaitTimeBetweenPlayers", 3.0f,
     &RemoteValues::tutorialWaitTimeBetweenPlayers, 0.0f, kMaxSeconds},
    {"Initial Wait Time In Start", "initialWaitTimeInStart", 0.75f,
     &RemoteValues::initialWaitTimeInStart, 0.0f, kMaxSeconds},
    {"Faul Wait Time For Fix", "faulWaitTimeForFix", 2.0f, &RemoteValues::faulWaitTimeForFix, 0.0f,
     kMaxSeconds},
    {"Market Coin Gain Amount", "marketCoinEarnAmount", 200, &RemoteValues::marketCoinEarnAmount, 0,
     kMaxCoins},
};

// A number outside its range takes the nearest bound, with one warning naming the key.
template <typename T>
T Bounded(std::string_view key, T value, BoundsOf<T> bounds) {
  if (value >= bounds.min && value <= bounds.max) return value;
  const T nearest = value < bounds.min ? bounds.min : bounds.max;
  auto text = [](T number) { return nlohmann::json(number).dump(); };
  Log::Warning("remote value \"" + std::string(key) + "\" is " + text(value) + ", outside " +
               text(bounds.min) + " to " + text(bounds.max) + "; " + text(nearest) + " applies");
  return nearest;
}

float ReadValue(const RemoteConfig& config, std::string_view key, const TypedKey<float>& typed) {
  return Bounded(key, config.GetFloat(key, typed.defaultValue), typed.bounds);
}
int ReadValue(const RemoteConfig& config, std::string_view key, const TypedKey<int>& typed) {
  return Bounded(key, config.GetInt(key, typed.defaultValue), typed.bounds);
}
bool ReadValue(const RemoteConfig& config, std::string_view key, const TypedKey<bool>& typed) {
  return config.GetBool(key, typed.defaultValue);
}
TextList ReadValue(const RemoteConfig& config, std::string_view key,
                   const TypedKey<TextList>& typed) {
  const std::string_view defaultText = typed.defaultValue;
  TextList list = RemoteVariables::SplitToArray(config.GetString(key, defaultText));
  TextList defaultList = RemoteVariables::SplitToArray(defaultText);
  // The game indexes every slot of the default list, so a shorter list would be read past its end.
  if (list.size() >= defaultList.size()) return list;
  Log::Warning("remote value \"" + std::string(key) + "\" has " + std::to_string(list.size()) +
               " entries, fewer than " + std::to_string(defaultList.size()) +
               "; the default applies");
  return defaultList;
}

RemoteValues ReadAll(const RemoteConfig& config) {
  RemoteValues values;
  for (const TuningKey& entry : kTuningKeys) {
    std::visit(
        [&](const auto& typed) { values.*typed.field = ReadValue(config, entry.key, typed); },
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

// Under the field names, as every component reports its fields.
void RemoteVariables::Describe(Inspector& inspector) {
  const RemoteValues& current = values();
  for (const TuningKey& entry : kTuningKeys)
    std::visit([&](const auto& typed) { inspector.Field(entry.name, current.*typed.field); },
               entry.typed);
}

}  // namespace rg
