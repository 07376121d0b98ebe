#pragma once

#include <array>
#include <string_view>

// Every key of the saved progress. The coin and points keys are not here: their texts are
// settings of the hub, handed to whoever needs them.
namespace rg::keys {

// Layout version and its one-off repair flag.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kVersionRepaired = "Wrong Version 1.2 - 2.2 is corrected";

// Counters.
// The coin balance and the points, unless the hub's settings name other keys.
inline constexpr std::string_view kCoins = "Collectable";
inline constexpr std::string_view kPoints = "Point";
inline constexpr std::string_view kLevel = "Level";  // 0 only while the tutorial is pending
inline constexpr std::string_view kCurrentBossIndex = "CurrentBossIndex";
inline constexpr std::string_view kCurrentIndexInCollectableArray =
    "CurrentIndexInCollectableArray";
inline constexpr std::string_view kCurrentShownSneakerIndex = "CurrentShownSneakerIndex";
inline constexpr std::string_view kCurrentShownHatIndex = "CurrentShownHatIndex";
inline constexpr std::string_view kCurrentShownSleeveIndex = "CurrentShownSleeveIndex";
inline constexpr std::string_view kCurrentShownBagIndex = "CurrentShownBagIndex";

// Cosmetic items: ownership and revealed flag lists, selected index.
inline constexpr std::string_view kOwnedPlayers = "OwnedPlayers";
inline constexpr std::string_view kOwnedSneakers = "OwnedSneakers";
inline constexpr std::string_view kOwnedBalls = "OwnedBalls";
inline constexpr std::string_view kOwnedHats = "OwnedHats";
inline constexpr std::string_view kOwnedBags = "OwnedBags";
inline constexpr std::string_view kOwnedSleeves = "OwnedSleeves";
inline constexpr std::string_view kShownPlayers = "ShownPlayers";
inline constexpr std::string_view kShownSneakers = "ShownSneakers";
inline constexpr std::string_view kShownBalls = "ShownBalls";
inline constexpr std::string_view kShownHats = "ShownHats";
inline constexpr std::string_view kShownBags = "ShownBags";
inline constexpr std::string_view kShownSleeves = "ShownSleeves";
inline constexpr std::string_view kLastSelectedOwnedPlayer = "lastSelectedOwnedPlayer";
inline constexpr std::string_view kLastSelectedOwnedSneaker = "lastSelectedOwnedSneaker";
inline constexpr std::string_view kLastSelectedOwnedBall = "lastSelectedOwnedBall";
inline constexpr std::string_view kLastSelectedOwnedHat = "lastSelectedOwnedHat";
inline constexpr std::string_view kLastSelectedOwnedBag = "lastSelectedOwnedBag";
inline constexpr std::string_view kLastSelectedOwnedSleeve = "lastSelectedOwnedSleeve";

// Rewarded videos watched towards each character (number list, 30 entries).
inline constexpr std::string_view kTotalVideosWatchedPlayers = "totalVideosWatchedPlayers";

// Switches, holding kEnabled or kDisabled.
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kVibration = "Vibration";

// Legacy keys that only the migration writes or deletes.
inline constexpr std::string_view kTarvixLevel = "TarvixLevel";
inline constexpr std::string_view kTutorialPlayed = "TutorialPlayed";
inline constexpr std::string_view kTotalVideosWatchedBalls = "totalVideosWatchedBalls";
inline constexpr std::string_view kTotalVideosWatchedSneakers = "totalVideosWatchedSneakers";

inline constexpr std::string_view kEnabled = "Enabled";
inline constexpr std::string_view kDisabled = "Disabled";

// An unknown switch text leaves sound on but haptics off.
constexpr bool SoundSwitchOn(std::string_view text) {
  return text != kDisabled;
}
constexpr bool VibrationSwitchOn(std::string_view text) {
  return text == kEnabled;
}

struct CosmeticCategory {
  std::string_view text;  // the category's name in rewards and events
  std::string_view ownedKey;
  std::string_view shownKey;
  std::string_view selectedKey;
  int itemCount;  // item 0 is the default item, owned from the first run
};

inline constexpr CosmeticCategory kPlayers{"Player", kOwnedPlayers, kShownPlayers,
                                           kLastSelectedOwnedPlayer, 30};
inline constexpr CosmeticCategory kSneakers{"Sneaker", kOwnedSneakers, kShownSneakers,
                                            kLastSelectedOwnedSneaker, 6};
inline constexpr CosmeticCategory kBalls{"Ball", kOwnedBalls, kShownBalls, kLastSelectedOwnedBall,
                                         12};
inline constexpr CosmeticCategory kHats{"Hat", kOwnedHats, kShownHats, kLastSelectedOwnedHat, 12};
inline constexpr CosmeticCategory kBags{"Bag", kOwnedBags, kShownBags, kLastSelectedOwnedBag, 12};
inline constexpr CosmeticCategory kSleeves{"Sleeve", kOwnedSleeves, kShownSleeves,
                                           kLastSelectedOwnedSleeve, 12};
inline constexpr std::array<CosmeticCategory, 6> kCosmeticCategories{kPlayers, kSneakers, kBalls,
                                                                     kHats,    kBags,     kSleeves};

// The categories a level's collectable can come from, named as in the remote
// "Collectable Order". Their items are offered in turn, every item but the default one.
struct CollectableCategory {
  std::string_view text;
  std::string_view counterKey;  // starts at 1, raised after each collected item
  const CosmeticCategory* items;
  int cycleLength;
};

inline constexpr std::array<CollectableCategory, 4> kCollectableCategories{{
    {"Sneaker", kCurrentShownSneakerIndex, &kSneakers, kSneakers.itemCount - 1},
    {"Hat", kCurrentShownHatIndex, &kHats, kHats.itemCount - 1},
    {"Sleeve", kCurrentShownSleeveIndex, &kSleeves, kSleeves.itemCount - 1},
    {"Bag", kCurrentShownBagIndex, &kBags, kBags.itemCount - 1},
}};

}  // namespace rg::keys
