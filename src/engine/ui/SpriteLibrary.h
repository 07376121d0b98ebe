#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace rg::ui {

// The sprites of the screens, drawn at start-up as anti-aliased shapes at a
// generous resolution. Shapes meant to be tinted (panels, buttons, tabs,
// circles, icons) are white with grey shading, so `Image::color` gives them
// their colour; the coin, hearts, balls and badges carry their own colours.
enum class SpriteName {
  White,      // plain square: backgrounds, bars, overlays
  Panel,      // rounded rectangle, 9-slice
  Button,     // rounded rectangle with a darker lip, 9-slice
  TabButton,  // rounded top corners only, 9-slice
  Circle,
  Ring,
  Coin,
  Heart,
  HeartEmpty,  // the heart's grey silhouette, behind the hearts
  Ball,
  BallEmpty,  // the unlit ball icon
  Whistle,
  LockBadge,
  QuestionMark,
  Star,
  Gear,  // settings button
  Pause,
  Play,
  Close,
  Back,
  Check,
  Video,  // "watch a video" badge on claim buttons
  SoundOn,
  SoundOff,
  VibrationOn,
  VibrationOff,
  Hand,         // the tutorial's pointing finger
  PraiseGreat,  // block praise banners
  PraiseNice,
  PraiseAwesome,
  PraiseBlocked,
  PraiseAmazing,
  BossLevel,  // level banners
  BonusLevel,
  kCount
};

// Each sprite is drawn the first time it is asked for; the pictures never
// change afterwards, so every world of the process shares one library.
class SpriteLibrary {
 public:
  static const SpriteLibrary& Shared();
  // Banners carry words in the shared UI font; without words they are blank ribbons.
  explicit SpriteLibrary(bool withWords = true);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  const SpriteRef& Get(SpriteName name) const;
  // The block praise pictures, one picked at random per block.
  std::vector<SpriteRef> PraiseBanners() const;

 private:
  bool withWords_;
  mutable std::array<SpriteRef, static_cast<size_t>(SpriteName::kCount)> sprites_;
};

}  // namespace rg::ui
