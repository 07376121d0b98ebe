/*
 * Paints the UI's sprites in code from signed distance functions, which are negative inside a
 * shape and positive outside. Registration hands the library one small callback per SpriteName;
 * each goes through Make's switch to a builder that returns a Sprite with its name, canvas size,
 * border and a paint callback. No pixels are drawn until that callback runs: it creates a
 * SpritePainter, lays fills over one another from back to front and returns the image. Because
 * painting happens later, a callback must hold copies of what it needs from its builder.
 */
#include "content/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/SpritePainter.h"

namespace rg::ui {
namespace {

using namespace sdf;

constexpr int kIcon = 256;  // icons are drawn at 256 px and shown at about 100 canvas units
// Shapes are placed in image pixels with y growing upwards: the lock's hoop, for example, sits
// around y 150, above its body around y 96.
constexpr Vec2 kIconCenter{kIcon / 2.0f, kIcon / 2.0f};
constexpr Vec2 kIconSize{110, 110};
constexpr float kPi = std::numbers::pi_v<float>;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShade{0.72f, 0.72f, 0.76f, 1};  // darker part of tintable shapes
constexpr Color kInk{0.12f, 0.1f, 0.16f, 1};     // outlines of coloured icons
constexpr Color kGold{1, 0.8f, 0.2f, 1};
constexpr Color kGoldDark{0.85f, 0.52f, 0.08f, 1};
constexpr Color kGoldLight{1, 0.93f, 0.55f, 1};
constexpr Color kRed{0.95f, 0.22f, 0.3f, 1};
constexpr Color kOrange{1, 0.55f, 0.15f, 1};
constexpr Color kGrey{0.42f, 0.42f, 0.48f, 1};
constexpr Color kGreyDark{0.25f, 0.25f, 0.3f, 1};
constexpr Color kSilver{0.85f, 0.87f, 0.9f, 1};

// Only stores paint, without calling it. The border gives the edges of the image that 9-slice
// drawing keeps unstretched; its second value is the bottom edge, as the button and tab below
// show. Zero means a plain stretched picture.
SpriteRef Lazy(std::string name, Vec2 size, std::function<rg::Image()> paint, Vec4 border = Vec4(0),
               float borderScale = 1) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->size = size;
  sprite->border = border;
  sprite->borderScale = borderScale;
  sprite->paint = std::move(paint);
  return sprite;
}

// Words on sprites are in the shared UI font; without one they are left off.
const Font* WordFont() {
  return Font::SharedDefault();
}

SpriteRef White() {
  return Lazy("White", {100, 100}, [=] {
    SpritePainter p(8, 8);
    // A constant distance of -1 puts every pixel inside the shape, so the whole image is filled.
    p.Fill([](Vec2) { return -1.0f; }, kWhite);
    return p.Finish();
  });
}

// A rounded rectangle stretched without stretching its corners.
SpriteRef Panel() {
  return Lazy(
      "Panel", {300, 300},
      [=] {
        SpritePainter p(128, 128);
        // The box spans 1 to 127, leaving a pixel of margin for its soft edge. Its 40-pixel
        // corners fit inside the 48-pixel border, so only straight edges are stretched; a larger
        // radius needs a larger border.
        p.Fill([](Vec2 q) { return Box(q, {64, 64}, {63, 63}, 40); }, kWhite);
        return p.Finish();
      },
      Vec4(48), 0.75f);
}

// A button face over a darker lip, like a key that can be pressed.
SpriteRef ButtonFace() {
  return Lazy(
      "Button", {400, 150},
      [=] {
        SpritePainter p(128, 160);
        // The shade spans y 1 to 147 and the white face y 17 to 159, so 16 pixels of shade show
        // below as the lip. The face's lower corners end at 17 + 44 = 61, which is why the bottom
        // border is 64 and the others 52.
        p.Fill([](Vec2 q) { return Box(q, {64, 74}, {63, 73}, 44); }, kShade);
        p.Fill([](Vec2 q) { return Box(q, {64, 88}, {63, 71}, 44); }, kWhite);
        return p.Finish();
      },
      Vec4(52, 64, 52, 52), 0.75f);
}

SpriteRef TabButton() {
  return Lazy(
      "TabButton", {250, 150},
      [=] {
        SpritePainter p(128, 128);
        // The radii are 0 for the bottom corners and 40 for the top ones. With no curve at the
        // bottom, a border of 8 is enough there.
        p.Fill([](Vec2 q) { return Box(q, {64, 64}, {63, 63}, Vec4(0, 0, 40, 40)); }, kWhite);
        return p.Finish();
      },
      Vec4(48, 8, 48, 48), 0.75f);
}

SpriteRef Circle() {
  return Lazy("Circle", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    // The sdf:: prefix tells the distance function from this sprite function of the same name.
    p.Fill([](Vec2 q) { return sdf::Circle(q, kIconCenter, 124); }, kWhite);
    return p.Finish();
  });
}

SpriteRef Ring() {
  return Lazy("Ring", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    // The absolute distance to a circle, less 12, is a band 12 pixels to either side of radius
    // 112, so it runs from 100 to 124.
    p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, kIconCenter, 112)) - 12; }, kWhite);
    return p.Finish();
  });
}

// Twelve wedges from the centre, white in the middle and fading to nothing at the edge.
SpriteRef Rays() {
  return Lazy("Rays", kIconSize, [=] {
    constexpr float kWedge = 2 * kPi / 12;
    SpritePainter p(kIcon, kIcon);
    p.Fill(
        [](Vec2 q) {
          const Vec2 d = q - kIconCenter;
          const float r = glm::length(d);
          // Adding pi moves the angle from -pi..pi to 0..2 pi, so that fmod below never sees a
          // negative value and folds every direction into one 30-degree sector.
          const float a = std::atan2(d.y, d.x) + kPi;
          // The angle from the middle of the sector, between 0 and 15 degrees.
          const float off = std::abs(std::fmod(a, kWedge) - kWedge / 2);
          // A ray covers the directions within a quarter sector of the middle, so rays and gaps
          // are both 15 degrees wide. Multiplying by r turns the angle into roughly pixels, which
          // keeps the edge equally soft at every radius: at r = 100, an excess of 2.5 degrees is
          // about 4.4 pixels. The second term cuts the rays off at radius 124.
          return std::max(r * (off - kWedge / 4), r - 124);
        },
        [](Vec2 q) {
          const float r = glm::length(q - kIconCenter) / 124;
          // Stays opaque out to about 0.23 of the radius, where 1.3 * (1 - r) drops below 1, then
          // fades evenly to nothing at the rim.
          return Color{1, 1, 1, std::clamp(1.3f * (1 - r), 0.0f, 1.0f)};
        });
    return p.Finish();
  });
}

SpriteRef Glow() {
  return Lazy("Glow", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) { return sdf::Circle(q, kIconCenter, 126); },
           [](Vec2 q) {
             const float r = glm::length(q - kIconCenter) / 126;
             // Full light reaches a fifth of the way out, since 1.25 * 0.8 = 1. Squaring softens
             // the fade beyond: halfway out, 0.625 becomes an alpha of about 0.39.
             const float light = std::clamp(1.25f * (1 - r), 0.0f, 1.0f);
             return Color{1, 1, 1, light * light};
           });
    return p.Finish();
  });
}

// Returns ten corners 36 degrees apart, starting with the tip at the top and going anticlockwise.
// Even corners are tips at the outer radius, odd ones the notches between them at the inner
// radius.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return points;
}

SpriteRef Coin() {
  return Lazy("Coin", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) { return sdf::Circle(q, kIconCenter, 122); }, kGoldDark);
    // The face is smaller than the rim and sits 8 pixels higher, so 4 pixels of dark rim show at
    // the top and 20 at the bottom, which gives the coin its thickness.
    p.Fill([](Vec2 q) { return sdf::Circle(q, kIconCenter + Vec2(0, 8), 110); },
           [](Vec2 q) { return Lerp(kGold, kGoldLight, q.y / kIcon); });
    p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, kIconCenter + Vec2(0, 8), 80)) - 6; },
           kGoldDark);
    // Both stars are worked out once per painting rather than for each pixel. The dark one is
    // slightly larger and 4 pixels lower, and must be filled first to end up as a shadow.
    const auto shadow = StarPoints(kIconCenter + Vec2(0, 6), 56, 24);
    const auto star = StarPoints(kIconCenter + Vec2(0, 10), 52, 22);
    p.Fill([&](Vec2 q) { return Polygon(q, shadow); }, kGoldDark);
    p.Fill([&](Vec2 q) { return Polygon(q, star); }, kGoldLight);
    return p.Finish();
  });
}

// The full and the empty heart share one shape and size, so they line up when one is shown over
// the other; only the colours and the highlight differ.
SpriteRef Heart(const char* name, Color fill, Color outline, bool shine) {
  return Lazy(name, kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    auto heart = [](Vec2 q) { return sdf::Heart(q, {128, 28}, 190); };
    p.FillOutlined(heart, fill, outline, 10);
    if (shine)
      p.Fill([](Vec2 q) { return Capsule(q, {70, 176}, {92, 196}, 14); }, Color{1, 1, 1, 0.7f});
    return p.Finish();
  });
}

SpriteRef Ball(const char* name, Color fill, Color seam) {
  return Lazy(name, kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    const float r = 112;
    auto ball = [=](Vec2 q) { return sdf::Circle(q, kIconCenter, r); };
    p.FillOutlined(ball, fill, seam, 8);
    auto seams = [=](Vec2 q) {
      const Vec2 d = q - kIconCenter;
      // The distance to the nearer axis, less 5, draws a vertical and a horizontal seam, each 10
      // pixels wide.
      float s = std::min(std::abs(d.x), std::abs(d.y)) - 5;
      // The curved seams are bands on circles of radius 120 whose centres lie 150 pixels left and
      // right of the ball's, so they cross the horizontal seam 30 pixels from the middle.
      s = std::min(s, std::abs(glm::length(d - Vec2(-150, 0)) - 120) - 5);
      s = std::min(s, std::abs(glm::length(d - Vec2(150, 0)) - 120) - 5);
      // Cuts off the parts of the lines and circles that lie outside the ball.
      return Intersect(s, ball(q));
    };
    p.Fill(seams, seam);
    return p.Finish();
  });
}

SpriteRef Whistle() {
  return Lazy("Whistle", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    auto body = [](Vec2 q) {
      return Union(sdf::Circle(q, {110, 110}, 70), Box(q, {165, 150}, {70, 30}, 12));
    };
    auto loop = [](Vec2 q) { return std::abs(sdf::Circle(q, {62, 178}, 26)) - 8; };
    // Subtracting 8 grows the joined shape by 8 pixels. Filled first, it leaves one ink outline
    // around body and loop together, with no line where they meet.
    p.Fill([&](Vec2 q) { return Union(body(q), loop(q)) - 8; }, kInk);
    p.Fill(loop, kGreyDark);
    // The body spans y 40 to 180, so with the added 0.2 the blend runs from about 0.36 to 0.90 and
    // stays within 0 to 1.
    p.Fill(body, [](Vec2 q) { return Lerp(kGrey, kSilver, q.y / kIcon + 0.2f); });
    p.Fill([](Vec2 q) { return sdf::Circle(q, {110, 110}, 26); }, kGreyDark);
    p.Fill([](Vec2 q) { return Capsule(q, {150, 162}, {205, 162}, 6); }, Color{1, 1, 1, 0.8f});
    return p.Finish();
  });
}

SpriteRef LockBadge() {
  return Lazy("LockBadge", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.FillOutlined([](Vec2 q) { return sdf::Circle(q, kIconCenter, 112); }, kGreyDark,
                   Color{0, 0, 0, 0.6f}, 8);
    auto hoop = [](Vec2 q) {
      // A band 22 pixels wide around radius 38. The intersection below with 150 - q.y, which is
      // negative above y 150, keeps its upper half.
      const float ring = std::abs(sdf::Circle(q, {128, 150}, 38)) - 11;
      const float legs = Box(q, {128, 130}, {49, 22});
      return Union(Intersect(ring, 150 - q.y),
                   Intersect(legs, -(std::abs(std::abs(q.x - 128) - 38) - 11)));
    };
    p.Fill(hoop, kSilver);
    // Painted after the hoop to cover its lower end. The body spans y 48 to 144, so the blend runs
    // from 0 at its bottom to 1 at its top.
    p.Fill(
        [](Vec2 q) {
          return Box(q, {128, 96}, {62, 48}, 14);
        },
        [](Vec2 q) { return Lerp(kGoldDark, kGold, (q.y - 48) / 96); });
    p.Fill(
        [](Vec2 q) {
          return Union(sdf::Circle(q, {128, 104}, 14), Box(q, {128, 80}, {6, 18}));
        },
        kInk);
    return p.Finish();
  });
}

SpriteRef QuestionMark() {
  return Lazy("QuestionMark", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.FillOutlined([](Vec2 q) { return sdf::Circle(q, kIconCenter, 112); },
                   Color{0.45f, 0.3f, 0.85f, 1}, Color{0.2f, 0.12f, 0.45f, 1}, 8);
    if (const Font* font = WordFont())
      p.Stamp(font->Rasterize("?", 200), kIconCenter, kWhite, kInk, 8);
    return p.Finish();
  });
}

SpriteRef StarIcon() {
  return Lazy("Star", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    // The top tip reaches 118 pixels above the star's centre but the feet only 118 * cos 36° = 95
    // below it, so the centre is set 6 pixels low to even out the margins.
    const auto star = StarPoints(kIconCenter + Vec2(0, -6), 118, 50);
    p.FillOutlined([&](Vec2 q) { return Polygon(q, star); }, kGold, kGoldDark, 8);
    return p.Finish();
  });
}

// White icons for tinting: simple shapes, drawn as one distance function.
SpriteRef Icon(const char* name, const SpritePainter::Distance& shape) {
  // The shape comes in by reference, but [=] copies the function object itself, so the callback
  // stays valid after the caller's temporary is gone.
  return Lazy(name, kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.Fill(shape, kWhite);
    return p.Finish();
  });
}

float Gear(Vec2 q) {
  const Vec2 d = q - kIconCenter;
  float teeth = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    const Vec2 axis(std::cos(a), std::sin(a));
    // Turns the point into the tooth's own frame, along and across its axis, so one box serves all
    // eight teeth. The box spans 66 to 118 along the axis and so overlaps the disc of radius 86,
    // leaving no gap at the root.
    const Vec2 local(glm::dot(d, axis), glm::dot(d, Vec2(-axis.y, axis.x)));
    teeth = std::min(teeth, Box(local, {92, 0}, {26, 20}, 6));
  }
  return Subtract(Union(sdf::Circle(q, kIconCenter, 86), teeth), sdf::Circle(q, kIconCenter, 36));
}

float Speaker(Vec2 q) {
  // Static because this runs for every pixel; the points are built on the first call only.
  static const std::vector<Vec2> cone = {{70, 98}, {130, 56}, {130, 200}, {70, 158}};
  return Union(Box(q, {60, 128}, {28, 30}, 6), Polygon(q, cone));
}

float SoundWaves(Vec2 q) {
  const Vec2 d = q - Vec2(110, 128);
  // Two full rings, at radii 44 to 64 and 82 to 102; the wedge opening to the right then cuts them
  // down to two arcs.
  float waves = std::abs(glm::length(d) - 54) - 10;
  waves = std::min(waves, std::abs(glm::length(d) - 92) - 10);
  static const std::vector<Vec2> wedge = {{140, 128}, {250, 20}, {250, 236}};
  return Intersect(waves, Polygon(q, wedge));
}

// Half is measured along x and y separately: with 70, the strokes are the diagonals of a 140-pixel
// square, about 198 pixels between their end points.
float Cross(Vec2 q, Vec2 center, float half, float width) {
  return Union(Capsule(q, center - Vec2(half), center + Vec2(half), width),
               Capsule(q, center + Vec2(-half, half), center + Vec2(half, -half), width));
}

float Phone(Vec2 q) {
  // The screen is a hole set 4 pixels above the middle, so the frame is 28 pixels thick at the
  // bottom and 20 at the top.
  return Subtract(Box(q, kIconCenter, {50, 86}, 18), Box(q, kIconCenter + Vec2(0, 4), {34, 62}, 6));
}

float Shakes(Vec2 q) {
  float s = 1e9f;
  for (float side : {-1.0f, 1.0f}) {
    s = std::min(s, Capsule(q, {128 + side * 74, 100}, {128 + side * 74, 156}, 8));
    s = std::min(s, Capsule(q, {128 + side * 102, 112}, {128 + side * 102, 144}, 8));
  }
  return s;
}

float Hand(Vec2 q) {
  float h = Box(q, {136, 84}, {58, 60}, 28);             // palm
  h = Union(h, Capsule(q, {110, 120}, {110, 222}, 22));  // pointing finger
  h = Union(h, Capsule(q, {80, 84}, {48, 130}, 20));     // thumb
  // These two fingers end at y 150, well short of the pointing finger's 222, so they look folded.
  for (float x : {144.0f, 172.0f}) h = Union(h, Capsule(q, {x, 110}, {x, 150}, 16));
  return h;
}

SpriteRef HandIcon() {
  return Lazy("Hand", kIconSize, [=] {
    SpritePainter p(kIcon, kIcon);
    p.FillOutlined(Hand, kWhite, kInk, 8);
    return p.Finish();
  });
}

// A ribbon with a word on it, in the game's praise style.
SpriteRef Banner(const char* name, const char* word, Color color) {
  // Lazy copies name into a string, but the callback keeps only the pointer to word. The text must
  // therefore outlive the sprite, as the string literals in Make do.
  return Lazy(name, {640, 160}, [=] {
    // The image has the same 4:1 shape as the 640 by 160 canvas size, so the word is not
    // distorted.
    SpritePainter p(1024, 256);
    const Color dark = Lerp(color, Color{0, 0, 0, 1}, 0.45f);
    auto ribbon = [](Vec2 q, float lift) {
      // The middle points at x 84 and 940 cut a 44-pixel notch into each end.
      return Polygon(q, {{40, 60 + lift},
                         {984, 60 + lift},
                         {940, 128 + lift},
                         {984, 196 + lift},
                         {40, 196 + lift},
                         {84, 128 + lift}});
    };
    // Drawn first and 10 pixels lower, so it shows as a dark edge below the ribbon.
    p.Fill([&](Vec2 q) { return ribbon(q, -10); }, dark);
    p.Fill([&](Vec2 q) { return ribbon(q, 0); },
           [&](Vec2 q) { return Lerp(color, Lerp(color, kWhite, 0.35f), (q.y - 60) / 136); });
    if (const Font* font = WordFont()) {
      AlphaBitmap text = font->Rasterize(word, 150);
      // Rasterises a wide word again, smaller by its overshoot: one 1000 pixels wide goes from
      // size 150 to 123. About 820 pixels, centred on 512, span 102 to 922 and stay clear of the
      // notches even with the 12-pixel outline.
      if (text.width > 820) text = font->Rasterize(word, 150 * 820.0f / text.width);
      p.Stamp(text, {512, 122}, kWhite, kInk, 12);
    }
    return p.Finish();
  });
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new name without a builder. kCount, or a value outside the enum, gives a null sprite.
SpriteRef Make(SpriteName name) {
  switch (name) {
    case SpriteName::White:
      return White();
    case SpriteName::Panel:
      return Panel();
    case SpriteName::Button:
      return ButtonFace();
    case SpriteName::TabButton:
      return TabButton();
    case SpriteName::Circle:
      return ui::Circle();
    case SpriteName::Ring:
      return Ring();
    case SpriteName::Coin:
      return Coin();
    case SpriteName::Heart:
      return Heart("Heart", kRed, Color{0.55f, 0.05f, 0.15f, 1}, true);
    case SpriteName::HeartEmpty:
      return Heart("HeartEmpty", kGreyDark, Color{0.1f, 0.1f, 0.12f, 0.8f}, false);
    case SpriteName::Ball:
      return Ball("Ball", kOrange, kInk);
    case SpriteName::BallEmpty:
      return Ball("BallEmpty", kGrey, kGreyDark);
    case SpriteName::Whistle:
      return Whistle();
    case SpriteName::LockBadge:
      return LockBadge();
    case SpriteName::QuestionMark:
      return QuestionMark();
    case SpriteName::Star:
      return StarIcon();
    case SpriteName::Gear:
      return Icon("Gear", Gear);
    case SpriteName::Pause:
      return Icon("Pause", [](Vec2 q) {
        return Union(Box(q, {92, 128}, {22, 80}, 10), Box(q, {164, 128}, {22, 80}, 10));
      });
    case SpriteName::Play:
      return Icon("Play", [](Vec2 q) {
        static const std::vector<Vec2> triangle = {{76, 40}, {210, 128}, {76, 216}};
        // Subtracting 10 grows the triangle by 10 pixels and rounds its corners.
        return Polygon(q, triangle) - 10;
      });
    case SpriteName::Close:
      return Icon("Close", [](Vec2 q) { return Cross(q, kIconCenter, 70, 20); });
    case SpriteName::Back:
      return Icon("Back", [](Vec2 q) {
        static const std::vector<Vec2> head = {{40, 128}, {120, 48}, {120, 208}};
        return Union(Polygon(q, head) - 6, Box(q, {160, 128}, {60, 22}, 8));
      });
    case SpriteName::Check:
      return Icon("Check", [](Vec2 q) {
        return Union(Capsule(q, {52, 130}, {104, 76}, 20), Capsule(q, {104, 76}, {206, 186}, 20));
      });
    case SpriteName::Video:
      return Icon("Video", [](Vec2 q) {
        static const std::vector<Vec2> lens = {{176, 128}, {236, 80}, {236, 176}};
        return Union(Box(q, {108, 128}, {80, 60}, 18), Polygon(q, lens) - 4);
      });
    case SpriteName::SoundOn:
      return Icon("SoundOn", [](Vec2 q) { return Union(Speaker(q), SoundWaves(q)); });
    case SpriteName::SoundOff:
      return Icon("SoundOff", [](Vec2 q) {
        return Union(Speaker(q), Cross(q, {196, 128}, 34, 12));
      });
    case SpriteName::VibrationOn:
      return Icon("VibrationOn", [](Vec2 q) { return Union(Phone(q), Shakes(q)); });
    case SpriteName::VibrationOff:
      return Icon("VibrationOff", [](Vec2 q) {
        // The slash lies in a wider channel cut from the phone, 22 against 11, so a clear gap
        // separates the two even though both have the same colour.
        return Union(Subtract(Phone(q), Capsule(q, {40, 40}, {216, 216}, 22)),
                     Capsule(q, {40, 40}, {216, 216}, 11));
      });
    case SpriteName::Hand:
      return HandIcon();
    case SpriteName::PraiseGreat:
      return Banner("PraiseGreat", "GREAT!", kOrange);
    case SpriteName::PraiseNice:
      return Banner("PraiseNice", "NICE!", Color{0.2f, 0.75f, 0.3f, 1});
    case SpriteName::PraiseAwesome:
      return Banner("PraiseAwesome", "AWESOME!", Color{0.6f, 0.3f, 0.9f, 1});
    case SpriteName::PraiseBlocked:
      return Banner("PraiseBlocked", "BLOCKED!", kRed);
    case SpriteName::PraiseAmazing:
      return Banner("PraiseAmazing", "AMAZING!", Color{0.15f, 0.55f, 0.95f, 1});
    case SpriteName::BossLevel:
      return Banner("BossLevel", "BOSS LEVEL", Color{0.85f, 0.12f, 0.15f, 1});
    case SpriteName::BonusLevel:
      return Banner("BonusLevel", "BONUS LEVEL", kGoldDark);
    case SpriteName::Rays:
      return Rays();
    case SpriteName::Glow:
      return Glow();
    case SpriteName::kCount:
      break;
  }
  return nullptr;
}

}  // namespace

void RegisterGameSprites(SpriteLibrary& library) {
  // A callback carries no name the library could look at, so its place in this list is what ties
  // it to its SpriteName.
  std::vector<SpriteLibrary::Make> sprites;
  for (int i = 0; i < static_cast<int>(SpriteName::kCount); ++i)
    sprites.push_back([name = static_cast<SpriteName>(i)] { return Make(name); });
  library.Register(std::move(sprites));
}

std::vector<SpriteRef> PraiseBanners(const SpriteLibrary& library) {
  return {library.Get(SpriteName::PraiseGreat), library.Get(SpriteName::PraiseNice),
          library.Get(SpriteName::PraiseAwesome), library.Get(SpriteName::PraiseBlocked),
          library.Get(SpriteName::PraiseAmazing)};
}

}  // namespace rg::ui
