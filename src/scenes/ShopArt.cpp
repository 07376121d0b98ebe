/*
 * Paints the shop's pictures from distance functions: item cards, the hidden card and the side
 * tabs. The three functions that return a sprite pass a key and a paint function to Lazy, which
 * keeps one sprite per key and leaves the painting for later. Painting goes from back to front,
 * the card or tab first and the item or glyph over it, so the order of the fills decides what
 * stays visible. MarketArtwork puts the finished set of sprites into the MarketController beside
 * it.
 */
#include "scenes/ShopArt.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpritePainter.h"
#include "scenes/BallSkins.h"
#include "scenes/CosmeticLooks.h"
#include "scenes/DefenderBuilder.h"
#include "shop/MarketController.h"
#include "state/ProgressKeys.h"

namespace rg {

namespace {

using ui::SpritePainter;
namespace sdf = ui::sdf;

constexpr int kCardPixels = 128;
constexpr Vec2 kCardSize{280, 280};  // canvas units
// Cards are drawn on 128 × 128 pixels with y growing upwards, so this is their middle. The side
// tabs have a picture of their own, 144 × 140, and centre their glyphs on x = 72.
constexpr Vec2 kMid{64, 64};
constexpr Color kInk{0.08f, 0.07f, 0.14f, 1};
constexpr Color kCardTop{0.98f, 0.99f, 1, 1};
constexpr Color kCardBottom{0.80f, 0.86f, 0.97f, 1};
constexpr Color kCardLip{0.48f, 0.56f, 0.76f, 1};
constexpr Color kSelectedTop{1, 0.97f, 0.78f, 1};
constexpr Color kSelectedBottom{1, 0.84f, 0.42f, 1};
constexpr Color kSelectedRim{1, 0.58f, 0.1f, 1};
constexpr Color kHiddenTop{0.42f, 0.46f, 0.62f, 1};
constexpr Color kHiddenBottom{0.28f, 0.31f, 0.46f, 1};
constexpr float kGlyphOutline = 3;

struct Pair {
  Color main;
  Color accent;
};

// Gives a at t = 0 and b at t = 1. The result is opaque whatever alpha the two colours have.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The weights add up to 1, so white gives 1 and black 0; green counts the most and blue the least.
float Brightness(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The two most telling colours of an item's pieces: the first, and the first that differs.
Pair ColoursOf(const std::vector<SkinPiece>& pieces) {
  // These greys remain when no piece has a material.
  Pair pair{{0.6f, 0.6f, 0.65f, 1}, {0.95f, 0.95f, 0.95f, 1}};
  bool haveMain = false;
  for (const SkinPiece& piece : pieces) {
    if (!piece.material) continue;
    const Color c = piece.material->color;
    if (!haveMain) {
      pair.main = c;
      // A stand-by accent for items of one colour, chosen to contrast with it: a light grey of 0.9
      // has brightness 0.9 and gets ink, while an orange of (0.95, 0.35, 0.08) comes to about 0.5
      // and gets white.
      pair.accent = Brightness(c) > 0.6f ? kInk : Color{1, 1, 1, 1};
      haveMain = true;
    } else if (c != pair.main) {
      pair.accent = c;
      break;
    }
  }
  return pair;
}

// A sprite painted when it is first drawn, one per key for the whole process.
ui::SpriteRef Lazy(const std::string& key, int width, int height, Vec2 size,
                   std::function<void(SpritePainter&)> paint) {
  static std::map<std::string, ui::SpriteRef> cache;
  // The key must name everything the picture depends on. A second call with the same key gets the
  // first sprite back, and its own size and paint function are ignored.
  auto [it, inserted] = cache.try_emplace(key);
  if (!inserted) return it->second;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = key;
  sprite->size = size;
  // Painting happens after this call has ended, so the closure owns its copies of the dimensions
  // and the paint function.
  sprite->paint = [width, height, paint = std::move(paint)] {
    SpritePainter p(width, height);
    paint(p);
    return p.Finish();
  };
  it->second = sprite;
  return sprite;
}

// A rounded card with a darker lip under it; a selected card also has a glowing rim.
void PaintCard(SpritePainter& p, Color top, Color bottom, bool rim) {
  // The card covers y from 8 to 124 and the lip from 3 to 119. With the card filled last, 5 pixels
  // of lip show below it.
  const auto card = [](Vec2 q) { return sdf::Box(q, {64, 66}, {58, 58}, 20); };
  const auto lip = [](Vec2 q) { return sdf::Box(q, {64, 61}, {58, 58}, 20); };
  // The rim goes down first and reaches one pixel from the picture's border; card and lip then
  // cover its middle. The lip takes the rim's colour here, so the two read as one frame.
  if (rim) p.Fill([](Vec2 q) { return sdf::Box(q, {64, 64}, {63, 63}, 24); }, kSelectedRim);
  p.Fill(lip, rim ? kSelectedRim : kCardLip);
  // The blend runs from bottom to top: at y = 62 the two colours are mixed half and half, and at
  // the card's upper edge, y = 124, the top colour is reached.
  p.Fill(card, [top, bottom](Vec2 q) { return Mix(bottom, top, glm::clamp(q.y / 124, 0.f, 1.f)); });
}

void Outlined(SpritePainter& p, const SpritePainter::Distance& shape, Color fill) {
  p.FillOutlined(shape, fill, kInk, kGlyphOutline);
}

void PaintPlayer(SpritePainter& p, int index) {
  const HumanoidLook look = DefenderLook(index);
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Box(q, {64, 30}, {32, 22}, Vec4(4, 4, 16, 16));
      },
      look.jersey);
  p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 32}, 8); }, look.trim);
  // The neck spans y from 46 to 54. It is filled after the jersey and before the head, which then
  // overlaps its upper end.
  p.Fill([](Vec2 q) { return sdf::Box(q, {64, 50}, {9, 4}, 3); }, look.skin);
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Circle(q, {64, 76}, 23);
      },
      look.skin);
  if (look.hairStyle != HairStyle::Bald) {
    // The hair is a circle cut off below y = 84, since 84 - q.y is negative, that is inside, only
    // above that height. The larger radius lifts the top of an Afro from y = 105 to 110.
    const float tall = look.hairStyle == HairStyle::Afro ? 30.f : 25.f;
    p.Fill(
        [tall](Vec2 q) {
          return sdf::Intersect(sdf::Circle(q, {64, 80}, tall), 84 - q.y);
        },
        look.hair);
  }
  // Filled after the hair, whose lower edge at y = 84 would otherwise cover part of the band. It
  // does not depend on the hair, so a bald player can wear one too.
  if (look.headband) p.Fill([](Vec2 q) { return sdf::Box(q, {64, 86}, {23, 3}, 2); }, look.trim);
  for (float side : {-1.f, 1.f})
    p.Fill([side](Vec2 q) { return sdf::Circle(q, {64 + side * 8, 74}, 3); }, look.eyes);
}

void PaintSneaker(SpritePainter& p, int index) {
  const Pair c = ColoursOf(SneakerPieces(index));
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Polygon(q, {{20, 40}, {22, 80}, {46, 84}, {60, 66}, {102, 56}, {108, 40}});
      },
      c.main);
  // The sole comes after the upper and hides its straight bottom edge at y = 40.
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Box(q, {64, 36}, {46, 7}, 6);
      },
      c.accent);
  for (int lace = 0; lace < 3; ++lace)
    p.Fill(
        [lace](Vec2 q) {
          // Successive laces move 9 to the right and 4 down, following the slope of the shoe: the
          // first starts at (48, 70), the third at (66, 62).
          const float x = 48 + 9.f * static_cast<float>(lace);
          return sdf::Capsule(q, {x, 70 - 4.f * static_cast<float>(lace)},
                              {x + 6, 64 - 4.f * static_cast<float>(lace)}, 2.5f);
        },
        {1, 1, 1, 1});
}

void PaintBall(SpritePainter& p, int index) {
  const BallSkins& skins = GetBallSkins();
  // The index is not checked here, so it must be below the number of ball skins.
  const auto& materials = skins.materials[static_cast<size_t>(index)];
  // A skin without materials falls back to orange, and one with a single material gets ink seams.
  const Color base = materials.empty() ? Color{0.9f, 0.45f, 0.1f, 1} : materials[0]->color;
  const Color seams = materials.size() > 1 ? materials[1]->color : kInk;
  const auto ball = [](Vec2 q) { return sdf::Circle(q, kMid, 44); };
  Outlined(p, ball, base);
  p.Fill(
      [ball](Vec2 q) {
        // Taking abs(distance) - 3 turns an edge into a band 6 pixels wide, and min joins the four
        // bands. The side circles cross the middle height at x = 54 and x = 74, so their seams bow
        // towards the upright one at 64.
        const float lines = std::min({std::abs(q.x - 64) - 3, std::abs(q.y - 64) - 3,
                                      std::abs(sdf::Circle(q, {10, 64}, 44)) - 3,
                                      std::abs(sdf::Circle(q, {118, 64}, 44)) - 3});
        // Cuts the seams off at the ball's edge; the lines and circles would otherwise run on
        // across the card.
        return sdf::Intersect(lines, ball(q));
      },
      seams);
  p.Fill([](Vec2 q) { return sdf::Circle(q, {48, 82}, 9); }, {1, 1, 1, 0.35f});
}

void PaintNone(SpritePainter& p) {
  const Color grey{0.55f, 0.6f, 0.72f, 1};
  // A ring from radius 26 to 38. The stroke below ends about 31 from the middle, within the ring's
  // width, so no loose ends show.
  p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, kMid, 32)) - 6; }, grey);
  p.Fill([](Vec2 q) { return sdf::Capsule(q, {42, 42}, {86, 86}, 6); }, grey);
}

void PaintHat(SpritePainter& p, const Pair& c) {
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Intersect(sdf::Circle(q, {60, 52}, 36), 52 - q.y);
      },
      c.main);
  Outlined(
      p,
      [](Vec2 q) {
        // The dome spans x from 24 to 96, while the brim reaches 115 on the right, which makes a
        // peak on that side.
        return sdf::Capsule(q, {28, 50}, {108, 50}, 7);
      },
      c.accent);
  p.Fill([](Vec2 q) { return sdf::Circle(q, {60, 89}, 5); }, c.accent);
}

void PaintBag(SpritePainter& p, const Pair& c) {
  Outlined(
      p,
      [](Vec2 q) {
        // A ring for the handle, filled before the body, which covers it up to y = 90 and leaves
        // the upper part as a loop.
        return sdf::Subtract(sdf::Circle(q, {64, 88}, 18), sdf::Circle(q, {64, 88}, 10));
      },
      c.accent);
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Box(q, {64, 54}, {34, 36}, 14);
      },
      c.main);
  Outlined(
      p,
      [](Vec2 q) {
        return sdf::Box(q, {64, 40}, {20, 13}, 6);
      },
      c.accent);
}

void PaintSleeve(SpritePainter& p, const Pair& c) {
  for (float side : {-1.f, 1.f}) {
    Outlined(
        p,
        [side](Vec2 q) {
          return sdf::Capsule(q, {64 + side * 28, 30}, {64 + side * 18, 96}, 13);
        },
        c.main);
    p.Fill(
        [side](Vec2 q) {
          // The band follows the sleeve's slant between y = 38 and 46. Its radius is half a pixel
          // more than the sleeve's 13, so it covers the full width of the fill.
          return sdf::Capsule(q, {64 + side * 27, 38}, {64 + side * 26, 46}, 13.5f);
        },
        c.accent);
  }
}

void PaintItem(SpritePainter& p, ShopIcon kind, int item) {
  // Players, sneakers and balls have no "none" choice, so their item number is passed on
  // unchanged.
  switch (kind) {
    case ShopIcon::Player:
      return PaintPlayer(p, item);
    case ShopIcon::Sneaker:
      return PaintSneaker(p, item);
    case ShopIcon::Ball:
      return PaintBall(p, item);
    default:
      break;
  }
  // Hats, bags and sleeves: item 0 is none worn, look i − 1 is item i.
  if (item == 0) return PaintNone(p);
  // Item 3, for example, wears look 2. Item 0 has returned already, so the look cannot become
  // negative.
  const int look = item - 1;
  if (kind == ShopIcon::Hat) return PaintHat(p, ColoursOf(HatPieces(look)));
  if (kind == ShopIcon::Bag) return PaintBag(p, ColoursOf(BagPieces(look)));
  PaintSleeve(p, ColoursOf(SleevePieces(look)));
}

void StampText(SpritePainter& p, const std::string& text, float pixels, Vec2 centre) {
  const ui::Font* font = ui::Font::SharedDefault();
  // Without a font the hidden card is still painted, just without its question mark.
  if (!font) return;
  p.Stamp(font->Rasterize(text, pixels), centre, {1, 1, 1, 1}, kInk, 5);
}

void PaintTabGlyph(SpritePainter& p, ShopTab tab) {
  const Color white{1, 1, 1, 1};
  switch (tab) {
    case ShopTab::Player:
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Box(q, {72, 44}, {28, 20}, Vec4(4, 4, 14, 14));
          },
          white);
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Circle(q, {72, 88}, 19);
          },
          white);
      break;
    case ShopTab::Sneaker:
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Polygon(q, {{32, 48}, {34, 90}, {58, 92}, {70, 74}, {108, 64}, {112, 48}});
          },
          white);
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Box(q, {72, 44}, {42, 7}, 6);
          },
          white);
      break;
    case ShopTab::Accessories:
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Intersect(sdf::Circle(q, {68, 58}, 34), 58 - q.y);
          },
          white);
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Capsule(q, {36, 56}, {112, 56}, 7);
          },
          white);
      break;
    case ShopTab::Ball:
      Outlined(
          p,
          [](Vec2 q) {
            return sdf::Circle(q, {72, 70}, 38);
          },
          white);
      p.Fill(
          [](Vec2 q) {
            // The same seams as in PaintBall, moved to the tab's centre: the side circles cross
            // the middle height at x = 62 and x = 82.
            const float lines = std::min({std::abs(q.x - 72) - 3, std::abs(q.y - 70) - 3,
                                          std::abs(sdf::Circle(q, {22, 70}, 40)) - 3,
                                          std::abs(sdf::Circle(q, {122, 70}, 40)) - 3});
            return sdf::Intersect(lines, sdf::Circle(q, {72, 70}, 38));
          },
          kInk);
      break;
  }
}

// Indexed by the numeric value of ShopIcon, so the order must match that enum, and a new kind
// needs a name here before ShopItemCard is called with it.
constexpr std::array<const char*, 6> kKindNames{"player", "sneaker", "ball",
                                                "hat",    "bag",     "sleeve"};

}  // namespace

// Keys look like "hat:3" and "hat:3:selected", so the two states of an item are separate sprites.
ui::SpriteRef ShopItemCard(ShopIcon kind, int item, bool selected) {
  const std::string key = std::string(kKindNames[static_cast<size_t>(kind)]) + ":" +
                          std::to_string(item) + (selected ? ":selected" : "");
  return Lazy(key, kCardPixels, kCardPixels, kCardSize, [kind, item, selected](SpritePainter& p) {
    if (selected)
      PaintCard(p, kSelectedTop, kSelectedBottom, true);
    else
      PaintCard(p, kCardTop, kCardBottom, false);
    PaintItem(p, kind, item);
  });
}

ui::SpriteRef ShopHiddenCard() {
  return Lazy("hidden", kCardPixels, kCardPixels, kCardSize, [](SpritePainter& p) {
    PaintCard(p, kHiddenTop, kHiddenBottom, false);
    StampText(p, "?", 84, {64, 66});
  });
}

ui::SpriteRef ShopSideTab(ShopTab tab, bool active) {
  // The "tab:" prefix keeps these keys apart from the item cards' keys in the shared cache.
  const std::string key = "tab:" + std::to_string(static_cast<int>(tab)) + (active ? ":on" : "");
  return Lazy(key, 144, 140, {144, 140}, [tab, active](SpritePainter& p) {
    const Color face = active ? Color{1, 0.55f, 0.12f, 1} : Color{0.2f, 0.25f, 0.45f, 1};
    const Color lip = active ? Color{0.75f, 0.33f, 0.05f, 1} : Color{0.1f, 0.13f, 0.27f, 1};
    // The box runs from x = 4 to 156 on a picture 144 wide, so its right end is cut off by the
    // border. The face sits 6 higher than the lip, which shows below it as on the cards.
    p.Fill([](Vec2 q) { return sdf::Box(q, {80, 66}, {76, 62}, Vec4(28, 0, 0, 28)); }, lip);
    p.Fill([](Vec2 q) { return sdf::Box(q, {80, 72}, {76, 62}, Vec4(28, 0, 0, 28)); }, face);
    PaintTabGlyph(p, tab);
  });
}

void MarketArtwork::OnCreate() {
  // The MarketController must already be on this object; without it the artwork is skipped
  // silently.
  auto* shop = object().GetComponent<MarketController>();
  if (!shop) return;
  auto cards = [](ShopIcon kind, int count, std::vector<ui::SpriteRef>& normal,
                  std::vector<ui::SpriteRef>& selected) {
    // Emptying both lists first keeps the position in a list equal to the item number, even if the
    // lists held something before.
    normal.clear();
    selected.clear();
    for (int i = 0; i < count; ++i) {
      normal.push_back(ShopItemCard(kind, i, false));
      selected.push_back(ShopItemCard(kind, i, true));
    }
  };
  cards(ShopIcon::Player, keys::kPlayers.itemCount, shop->playerImages, shop->activePlayerImages);
  cards(ShopIcon::Sneaker, keys::kSneakers.itemCount, shop->sneakerImages,
        shop->activeSneakerImages);
  cards(ShopIcon::Ball, keys::kBalls.itemCount, shop->ballImages, shop->activeBallImages);
  cards(ShopIcon::Hat, keys::kHats.itemCount, shop->hatImages, shop->activeHatImages);
  cards(ShopIcon::Bag, keys::kBags.itemCount, shop->bagImages, shop->activeBagImages);
  cards(ShopIcon::Sleeve, keys::kSleeves.itemCount, shop->sleeveImages, shop->activeSleeveImages);
  // One sprite serves for all hidden items, as it shows nothing of what is behind it.
  shop->questionMark = ShopHiddenCard();
  shop->sidePlayer = ShopSideTab(ShopTab::Player, false);
  shop->sideActivePlayer = ShopSideTab(ShopTab::Player, true);
  shop->sideSneaker = ShopSideTab(ShopTab::Sneaker, false);
  shop->sideActiveSneaker = ShopSideTab(ShopTab::Sneaker, true);
  shop->sideAccessories = ShopSideTab(ShopTab::Accessories, false);
  shop->sideActiveAccessories = ShopSideTab(ShopTab::Accessories, true);
  shop->sideBall = ShopSideTab(ShopTab::Ball, false);
  shop->sideActiveBall = ShopSideTab(ShopTab::Ball, true);
}

}  // namespace rg
