/*
 * Makes the building blocks of the game's screens: pictures, labels, buttons, cards and whole
 * panels, each a UI object under a given parent with its components already set. Pictures with
 * words on them are painted in code and kept in one cache for the life of the program, so asking
 * again for the same word and colour returns the same sprite. Both kinds of button start from
 * ButtonFace and add a child on top. A screen is made by ScreenPanel, hidden at first, and
 * SafeContent goes inside it.
 */
#include "scenes/PanelKit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "flow/SafeAreaFitter.h"

namespace rg::panel {

namespace {

using ui::RectDef;

constexpr float kOutline = 6;
constexpr Vec2 kShadow{0, -6};

// The words on pictures are in the UI font.
const ui::Font* WordFont() {
  return ui::Font::SharedDefault();
}

// Scales the colour toward black and keeps its alpha: 0.8 darkened by 0.45 becomes 0.44.
Color Darker(Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Word pictures are made once per word and colour, and painted when first drawn.
ui::SpriteRef Cached(const std::string& key, std::string name, Vec2 size,
                     std::function<ui::SpritePainter()> paint) {
  // The key alone decides what is returned. On a hit the name, size and paint arguments are
  // ignored, so whatever changes the picture has to be part of the key.
  static std::map<std::string, ui::SpriteRef> cache;
  auto [it, inserted] = cache.try_emplace(key);
  if (inserted) {
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    // Painting waits until the sprite is drawn, long after the caller has returned, so the paint
    // function must own what it uses; the callers capture by value for that reason.
    sprite->paint = [paint = std::move(paint)] { return paint().Finish(); };
    it->second = std::move(sprite);
  }
  return it->second;
}

// Gives fixed six-decimal text, such as "1.000000,0.500000,0.000000", so equal colours always give
// equal keys.
std::string ColorKey(Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void StampWord(ui::SpritePainter& painter, const std::string& word, float pixelSize, float maxWidth,
               Vec2 center) {
  const ui::Font* font = WordFont();
  // With no font the word is left out and the picture keeps its bare shape.
  if (!font) return;
  ui::AlphaBitmap text = font->Rasterize(word, pixelSize);
  // Shrinks the word in proportion: one that comes out 1640 wide at size 150, with 820 allowed, is
  // drawn again at 75.
  if (text.width > maxWidth) text = font->Rasterize(word, pixelSize * maxWidth / text.width);
  painter.Stamp(text, center, kWhite, kInk, 10);
}

}  // namespace

const ui::SpriteRef& Sprite(ui::SpriteName name) {
  return ui::SpriteLibrary::Shared().Get(name);
}

// Painted at 1024 by 256 and shown at 640 by 160, the same 4 to 1 shape, so the word isn't
// distorted. The points at 84 and 940 cut a notch 44 deep into each end.
ui::SpriteRef WordRibbon(const std::string& word, Color color) {
  return Cached("ribbon:" + word + ColorKey(color), word, {640, 160}, [=] {
    ui::SpritePainter p(1024, 256);
    auto ribbon = [](Vec2 q, float lift) {
      return ui::sdf::Polygon(q, {{40, 60 + lift},
                                  {984, 60 + lift},
                                  {940, 128 + lift},
                                  {984, 196 + lift},
                                  {40, 196 + lift},
                                  {84, 128 + lift}});
    };
    // The darker copy goes down first, shifted by 10, so that a strip of it stays visible past the
    // face as the ribbon's thickness.
    p.Fill([&](Vec2 q) { return ribbon(q, -10); }, Darker(color, 0.45f));
    p.Fill([&](Vec2 q) { return ribbon(q, 0); }, color);
    StampWord(p, word, 150, 820, {512, 122});
    return p;
  });
}

ui::SpriteRef CaptionPill(const std::string& word, Color color) {
  return Cached("pill:" + word + ColorKey(color), word, {320, 100}, [=] {
    ui::SpritePainter p(512, 160);
    // The corner radius equals the half height, 68, which turns the ends into half circles.
    p.Fill([](Vec2 q) { return ui::sdf::Box(q, {256, 74}, {250, 68}, 68); }, Darker(color, 0.4f));
    p.Fill([](Vec2 q) { return ui::sdf::Box(q, {256, 84}, {250, 68}, 68); }, color);
    StampWord(p, word, 96, 430, {256, 84});
    return p;
  });
}

ui::SpriteRef Veil() {
  constexpr Vec2 kSize{108, 192};  // the reference screen's shape, stretched over it
  return Cached("veil", "veil", kSize, [=] {
    ui::SpritePainter p(static_cast<int>(kSize.x), static_cast<int>(kSize.y));
    // The box reaches 2 pixels past the canvas on each side, so its soft edge falls outside the
    // picture.
    p.Fill([&](Vec2 q) { return ui::sdf::Box(q, kSize / 2.0f, kSize / 2.0f + 2.0f); },
           [&](Vec2 q) {
             // Each axis is divided by its own half size, so the distance is 1 at the middle of
             // any edge and about 1.41 in the corners. The darkness runs from 0.32 at the centre
             // through about 0.45 at those edge middles to 0.5 in the corners.
             const float fromCentre = glm::length((q - kSize / 2.0f) / (kSize / 2.0f));
             return Color{0, 0, 0, glm::mix(0.32f, 0.5f, glm::min(fromCentre, 1.4f) / 1.4f)};
           });
    return p;
  });
}

ui::Image& Picture(Object& parent, std::string name, const RectDef& def,
                   const ui::SpriteRef& sprite, Color color) {
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& image = object.AddComponent<ui::Image>();
  image.sprite = sprite;
  image.color = color;
  // Lets presses through to what lies beneath; otherwise an icon or badge would take the press
  // meant for its button.
  image.raycastTarget = false;
  return image;
}

ui::Image& Picture(Object& parent, std::string name, const RectDef& def, ui::SpriteName sprite,
                   Color color) {
  return Picture(parent, std::move(name), def, Sprite(sprite), color);
}

ui::Text& Label(Object& parent, std::string name, const RectDef& def, std::string text,
                float fontSize, Color color) {
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& label = object.AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.outlineColor = kInk;
  label.outlineWidth = kOutline;
  label.shadowOffset = kShadow;
  return label;
}

namespace {

ui::Button& ButtonFace(Object& parent, std::string name, RectDef def, ui::SpriteName sprite,
                       Color face, std::function<void()> onClick) {
  // Each axis is raised on its own, so only a side that is too short grows. A stretched rectangle,
  // whose size is a negative margin, would lose that margin here; buttons need a real size.
  def.size = glm::max(def.size, kMinimumTouch);
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& image = object.AddComponent<ui::Image>();
  image.sprite = Sprite(sprite);
  image.color = face;
  auto& button = object.AddComponent<ui::Button>();
  // An empty function is not added, since calling one throws. The caller can still add a listener
  // through the returned button.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace

ui::Button& TextButton(Object& parent, std::string name, const RectDef& def, Color face,
                       std::string caption, std::function<void()> onClick, float captionSize) {
  ui::Button& button =
      ButtonFace(parent, std::move(name), def, ui::SpriteName::Button, face, std::move(onClick));
  if (!caption.empty()) {
    // Stretching ties the caption to the button's size, less 40 in width and 30 in height.
    RectDef inside = RectDef::Stretch();
    inside.position = {0, 8};  // above the button's lip
    inside.size = {-40, -30};
    Label(button.object(), "Caption", inside, std::move(caption), captionSize);
  }
  return button;
}

ui::Button& IconButton(Object& parent, std::string name, const RectDef& def, ui::SpriteName icon,
                       Color face, std::function<void()> onClick) {
  ui::Button& button =
      ButtonFace(parent, std::move(name), def, ui::SpriteName::Circle, face, std::move(onClick));
  RectDef inside = RectDef::Stretch();
  // Leaves a margin of 25 on each side of the icon.
  inside.size = {-50, -50};
  Picture(button.object(), "Icon", inside, icon);
  return button;
}

// Inside the button at its left end, where it covers neither the caption nor the corner; the
// caption moves over to make room.
void AddVideoBadge(ui::Button& button) {
  // This is the true size only for a button that isn't stretched to its parent.
  const Vec2 size = ui::RectTransform::Of(button.object())->sizeDelta();
  // A button 120 high gets a badge of 72 with an inset of 25.2; from a height of 160 on, the badge
  // stays at 96.
  const float badge = std::min(96.0f, size.y * 0.6f);
  const float inset = badge * 0.35f;
  Picture(button.object(), "Video Badge", RectDef::At({0, 0.5f}, {inset, 8}, {badge, badge}),
          ui::SpriteName::Video);
  if (Object* caption = button.object().FindChild("Caption")) {
    ui::RectTransform& rect = *ui::RectTransform::Of(*caption);
    const float room = badge + inset;
    // Moving by half the room while narrowing by all of it keeps the right edge of a caption with
    // a centred pivot in place. A second call would add another badge and narrow the caption
    // again.
    rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2(room / 2, 0));
    rect.SetSizeDelta(rect.sizeDelta() - Vec2(room, 0));
  }
}

Object& ScreenPanel(Object& screens, std::string name, float dim) {
  Object& panel = ui::CreateUiObject(screens, std::move(name), RectDef::Stretch());
  // A dim of zero or less adds no backdrop, so the panel itself draws nothing.
  if (dim > 0) {
    auto& backdrop = panel.AddComponent<ui::Image>();
    backdrop.sprite = Sprite(ui::SpriteName::White);
    backdrop.color = {0.02f, 0.03f, 0.08f, dim};
  }
  // Whoever opens the screen has to activate it.
  panel.SetActive(false);
  return panel;
}

Object& SafeContent(Object& panel, std::string name) {
  // A child of the panel, so that fitting the content to the safe area leaves the backdrop
  // covering the whole screen.
  Object& content = ui::CreateUiObject(panel, std::move(name), RectDef::Stretch());
  content.AddComponent<SafeAreaFitter>();
  return content;
}

// Unlike Picture, this leaves raycastTarget at the image's default.
ui::Image& Card(Object& parent, std::string name, const RectDef& def, Color color) {
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& image = object.AddComponent<ui::Image>();
  image.sprite = Sprite(ui::SpriteName::Panel);
  image.color = color;
  return image;
}

}  // namespace rg::panel
