#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace rg::ui {

// The sprites of the screens, anti-aliased shapes painted at a generous
// resolution when they are first drawn. Shapes meant to be tinted (panels, buttons, tabs,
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
  Rays,  // a sunburst fading outward, behind a prize
  Glow,  // a soft round light fading outward
  kCount
};

// Registers every sprite, in SpriteName's order, with `library`.
void RegisterGameSprites(SpriteLibrary& library = SpriteLibrary::Shared());
// The block praise pictures, one picked at random per block.
std::vector<SpriteRef> PraiseBanners(const SpriteLibrary& library);

}  // namespace rg::ui
