/*
 * Describes the bosses and the ball stand as templates, each a name and a function that fills in a
 * root object. A boss number picks the look, the attacker body is built from it, and the parts
 * that come back are wired into the boss's controller. Single bosses get their hands and a ball
 * template, group bosses a ball in hand, a hit effect and a health bar. The stand's child order is
 * part of its contract.
 */
#include "scenes/BossTemplates.h"

#include <array>
#include <string>

#include "content/GameSprites.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/ui/Image.h"
#include "opponents/BossControllerv1.h"
#include "opponents/BossControllerv2.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/BallTemplate.h"
#include "scenes/WorldLabel.h"

namespace rg {

namespace {

constexpr int kBosses = 30;

constexpr std::array<Color, 10> kKits{{
    {0.80f, 0.08f, 0.10f, 1},  // crimson
    {0.08f, 0.08f, 0.10f, 1},  // black
    {0.95f, 0.75f, 0.05f, 1},  // gold
    {0.20f, 0.25f, 0.75f, 1},  // royal blue
    {0.45f, 0.05f, 0.55f, 1},  // violet
    {0.95f, 0.95f, 0.95f, 1},  // white
    {0.05f, 0.45f, 0.20f, 1},  // forest
    {0.95f, 0.40f, 0.05f, 1},  // blaze
    {0.35f, 0.38f, 0.42f, 1},  // steel
    {0.90f, 0.25f, 0.55f, 1},  // magenta
}};
constexpr std::array<Color, 7> kTrims{{
    {0.98f, 0.85f, 0.15f, 1},
    {1, 1, 1, 1},
    {0.10f, 0.10f, 0.12f, 1},
    {0.90f, 0.10f, 0.10f, 1},
    {0.20f, 0.80f, 0.95f, 1},
    {0.55f, 0.95f, 0.25f, 1},
    {0.75f, 0.75f, 0.78f, 1},
}};
constexpr std::array<Color, 4> kSkins{{
    {0.32f, 0.20f, 0.13f, 1},
    {0.56f, 0.37f, 0.24f, 1},
    {0.92f, 0.74f, 0.60f, 1},
    {0.76f, 0.55f, 0.40f, 1},
}};
constexpr std::array<HairStyle, 7> kHair{{HairStyle::Bald, HairStyle::Mohawk, HairStyle::FlatTop,
                                          HairStyle::Afro, HairStyle::Buzz, HairStyle::Bun,
                                          HairStyle::Short}};
constexpr std::array<Color, 3> kHairColors{{
    {0.05f, 0.04f, 0.03f, 1},
    {0.85f, 0.20f, 0.10f, 1},
    {0.92f, 0.92f, 0.90f, 1},
}};

// Boss b: his kit and his hair style never repeat together, so every boss reads as his own
// man; all stand a third taller and broader than the attackers.
HumanoidLook BossLook(int b) {
  // Each feature cycles through its own table. Boss 12 gets kit 2 (gold), trim 36 % 7 = 1 (white),
  // skin 0, hair 5 (bun), height 1.32 and girth 1.3. Kits and hair styles number 10 and 7, with no
  // common factor, so a pair would first repeat after 70 bosses; changing either table's length
  // can break that.
  HumanoidLook look;
  look.jersey = kKits[static_cast<size_t>(b) % kKits.size()];
  look.shorts = look.jersey;
  look.trim = kTrims[static_cast<size_t>(b * 3) % kTrims.size()];
  look.skin = kSkins[static_cast<size_t>(b) % kSkins.size()];
  look.hairStyle = kHair[static_cast<size_t>(b) % kHair.size()];
  // Integer division changes the hair colour once per ten bosses, so the three who share a kit (2,
  // 12 and 22) differ in hair colour.
  look.hair = kHairColors[static_cast<size_t>(b / 10) % kHairColors.size()];
  look.heightScale = 1.32f + 0.04f * static_cast<float>(b % 4);
  look.girth = 1.2f + 0.05f * static_cast<float>(b % 5);
  look.headband = b % 2 == 1;
  return look;
}

std::string BossName(int b) {
  return "Boss " + std::to_string(b + 1);
}

// The boss's health floating above his head: a dark frame with the red fill in front of it.
constexpr Vec3 kHealthBarAboveFeet{0, 2.35f, 0};
// Centred on each other, frame and fill leave a border of 7 at the sides and 6 above and below.
constexpr Vec2 kHealthFrameSize{270, 40};
constexpr Vec2 kHealthFillSize{256, 28};
constexpr Color kHealthFrameColor{0.08f, 0.06f, 0.06f, 0.85f};
constexpr Color kHealthFillColor{0.92f, 0.12f, 0.10f, 1};
constexpr Color kHitSparkColor{1, 0.8f, 0.25f, 1};

Object& HealthImage(World& world, const char* name, Object& parent, Color color, Vec2 size) {
  Object& part = world.CreateObject(name, &parent);
  auto& image = part.AddComponent<ui::Image>();
  image.sprite = ui::SpriteLibrary::Shared().Get(ui::SpriteName::White);
  image.color = color;
  part.AddComponent<WorldLabel>().size = size;
  return part;
}

// The fill hangs under the frame and the frame under the bar, so the controller can move or hide
// the whole through healthBar and shorten only the red part through fill.
void AddHealthBar(BossControllerv1& boss, Object& extras) {
  World& world = extras.world();
  Object& bar = world.CreateObject("Health Bar", &extras);
  bar.transform().SetLocalPosition(kHealthBarAboveFeet);
  Object& frame = HealthImage(world, "Health Frame", bar, kHealthFrameColor, kHealthFrameSize);
  Object& fillPart = HealthImage(world, "Health Fill", frame, kHealthFillColor, kHealthFillSize);
  auto* fill = fillPart.GetComponent<ui::Image>();
  fill->fillMethod = ui::FillMethod::Horizontal;
  boss.healthBar = &bar;
  boss.fill = fill;
}

Template HitEffectTemplate() {
  return {"Boss Hit Effect", [](Object& effect) {
            ParticleSettings sparks = ParticleSettings::Sparkles(kHitSparkColor);
            sparks.playOnEnable = true;
            effect.AddComponent<ParticleSystem>(sparks);
          }};
}

void BuildSingleBoss(Object& root, int b) {
  auto& boss = root.AddComponent<BossControllerv2>();
  const AttackerBody built = BuildAttackerBody(root, BossLook(b), /*holdsBall=*/false);
  Object* model = built.body.parts.model;
  // The search starts at the model, not the root, so it cannot return a bone of the ragdoll beside
  // it. Without a model both hands are null.
  boss.lefthand = model ? FindBelow(*model, bones::kLeftHand) : nullptr;
  boss.righthand = model ? FindBelow(*model, bones::kRightHand) : nullptr;
  boss.ballTemplate = BallTemplate();
  boss.blockBallEffect = BlockBallEffectTemplate();
}

void BuildGroupBoss(Object& root, int b) {
  auto& boss = root.AddComponent<BossControllerv1>();
  const AttackerBody built = BuildAttackerBody(root, BossLook(b));
  boss.ball = built.ballInHand;
  boss.blockBallEffect = BlockBallEffectTemplate();
  boss.hitEffect = HitEffectTemplate();
  if (built.body.extras) AddHealthBar(boss, *built.body.extras);
}

// The stand: a post on a base with a rack of four places; the holder's scale makes a stand
// ball (local scale 7.408982) as big as any other ball once the stand is scaled 0.65.
constexpr float kHolderScale = 0.623f;
constexpr float kPlaceSpacing = 0.75f;  // stand units, between two places
constexpr float kTopPlace = 3.4f;
constexpr Color kStandMetal{0.25f, 0.27f, 0.30f, 1};
constexpr Color kStandTrim{0.85f, 0.12f, 0.15f, 1};

void BuildBallStand(Object& stand) {
  World& world = stand.world();
  stand.SetTag(std::string(BossControllerv2::kStandTag));
  auto metal = Material::Create(kStandMetal);
  auto trim = Material::Create(kStandTrim);
  auto piece = [&](const char* name, MeshKind mesh, Vec3 position, Vec3 size,
                   const std::shared_ptr<Material>& material) {
    Object& part = world.CreateObject(name, &stand);
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(size);
    part.AddComponent<MeshRenderer>(GetMesh(mesh), material);
  };
  piece("Base", MeshKind::Box, {0, 0.1f, 0}, {1.6f, 0.2f, 1.6f}, trim);         // 0
  piece("Rack", MeshKind::Box, {0, 1.9f, -0.45f}, {0.9f, 3.6f, 0.15f}, metal);  // 1
  // Must stay the third object created under the stand: the balls are looked up at child 2.
  Object& holder = world.CreateObject("Balls", &stand);                         // 2
  holder.transform().SetLocalPosition({0, kTopPlace, 0});
  holder.transform().SetLocalScale(Vec3(kHolderScale));
  for (int k = 0; k < BossControllerv2::kStandPlaces; ++k) {
    Object& ball = world.Instantiate(BallTemplate(), &holder);
    // The holder's scale also shrinks its children's positions, so the spacing is divided by it
    // first: place 1 sits at -0.75 / 0.623 = -1.204 locally, which is 0.75 below the top in stand
    // units.
    ball.transform().SetLocalPosition(
        {0, -kPlaceSpacing * static_cast<float>(k) / kHolderScale, 0});
    ball.transform().SetLocalScale(Vec3(BossControllerv2::kStandBallScale));
  }
}

}  // namespace

// Template b is boss b. The number is captured by value, so each function keeps its own after the
// loop has ended.
std::vector<Template> SingleBossTemplates() {
  std::vector<Template> templates;
  for (int b = 0; b < kBosses; ++b)
    templates.push_back({BossName(b), [b](Object& root) { BuildSingleBoss(root, b); }});
  return templates;
}

// Boss b sits at index 3b, with his supporters at 3b + 1 and 3b + 2; boss 4 is at 12 and takes
// dunkers 8 and 9, wrapped round the dunker list. That list must not be empty, since its size is
// the divisor.
std::vector<Template> BossGroupTemplates() {
  const std::vector<Template> supporters = DunkerTemplates();
  std::vector<Template> templates;
  for (int b = 0; b < kBosses; ++b) {
    templates.push_back({BossName(b), [b](Object& root) { BuildGroupBoss(root, b); }});
    templates.push_back(supporters[static_cast<size_t>(2 * b) % supporters.size()]);
    templates.push_back(supporters[static_cast<size_t>(2 * b + 1) % supporters.size()]);
  }
  return templates;
}

// The stand comes unscaled: whoever places it applies the 0.65 that brings its balls to 0.45 m.
Template BallStandTemplate() {
  return {"Ball Stand", BuildBallStand};
}

}  // namespace rg
