#pragma once

#include <functional>
#include <string>

#include "content/GameSprites.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace rg {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The look shared by every screen: a palette, bold outlined labels, chunky buttons with large
// touch targets, rounded cards and full-screen backdrops. Sizes are 1080×1920 reference units.
namespace panel {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk{0.08f, 0.07f, 0.14f, 1};
inline constexpr Color kNavy{0.1f, 0.13f, 0.27f, 0.96f};
inline constexpr Color kNavyLight{0.2f, 0.25f, 0.45f, 1};
inline constexpr Color kOrange{1, 0.55f, 0.12f, 1};
inline constexpr Color kGold{1, 0.82f, 0.22f, 1};
inline constexpr Color kGreen{0.2f, 0.75f, 0.32f, 1};
inline constexpr Color kBlue{0.18f, 0.5f, 0.95f, 1};
inline constexpr Color kRed{0.92f, 0.24f, 0.28f, 1};
inline constexpr Color kPurple{0.55f, 0.28f, 0.9f, 1};
inline constexpr Color kGrey{0.45f, 0.47f, 0.55f, 1};

// Anchors (and pivots) within the parent rect, y up.
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};

// Buttons are never smaller than this, so that a thumb finds them.
inline constexpr Vec2 kMinimumTouch{140, 140};

const ui::SpriteRef& Sprite(ui::SpriteName name);
// A ribbon with a word on it ("FOUL!"), and a pill with a caption ("Enabled"), drawn once.
ui::SpriteRef WordRibbon(const std::string& word, Color color);
ui::SpriteRef CaptionPill(const std::string& word, Color color);
// A light veil over the whole screen, clearest at its centre, so that a stopped scene still reads
// under it. Its shade is in the picture, not in the image's colour, so that it looks right
// untinted (white).
ui::SpriteRef Veil();

// A picture that ignores the pointer.
ui::Image& Picture(Object& parent, std::string name, const ui::RectDef& def,
                   const ui::SpriteRef& sprite, Color color = kWhite);
ui::Image& Picture(Object& parent, std::string name, const ui::RectDef& def, ui::SpriteName sprite,
                   Color color = kWhite);
// A bold label with a dark outline and a drop shadow.
ui::Text& Label(Object& parent, std::string name, const ui::RectDef& def, std::string text,
                float fontSize, Color color = kWhite);
// A button face in `face` colour; its caption (if any) is its first child.
ui::Button& TextButton(Object& parent, std::string name, const ui::RectDef& def, Color face,
                       std::string caption, std::function<void()> onClick, float captionSize = 84);
// A round button with an icon.
ui::Button& IconButton(Object& parent, std::string name, const ui::RectDef& def,
                       ui::SpriteName icon, Color face, std::function<void()> onClick);
// Marks a button as paid by a rewarded video.
void AddVideoBadge(ui::Button& button);

// A panel object that fills the screen, hidden until the hub shows it; with `dim` above 0 a
// dark backdrop also keeps touches from reaching the game below.
Object& ScreenPanel(Object& screens, std::string name, float dim);
// The part of a panel that keeps clear of notches and rounded corners.
Object& SafeContent(Object& panel, std::string name = "Content");
// A rounded card.
ui::Image& Card(Object& parent, std::string name, const ui::RectDef& def, Color color = kNavy);

}  // namespace panel
}  // namespace rg
