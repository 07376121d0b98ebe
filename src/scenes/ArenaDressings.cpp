/*
 * Builds the scenery around the court from primitive meshes at fixed places. Each look is a
 * function that places its props through a Dresser, which owns the look's root object and a cache
 * of materials. The root is switched off before the first prop is added. The five arena looks are
 * left that way, while a scene's own dressing is switched on once it is complete.
 */
#include "scenes/ArenaDressings.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

namespace rg {
namespace {

using K = MeshKind;

// The camera looks along +z from in front of the court, so the surroundings stand behind it
// (z > 8), on both sides of it (|x| beyond the walls) and the backdrop closes the view.
constexpr float kBackdropZ = 30;
constexpr Vec3 kBackdropSize{140, 70, 1};
constexpr Vec3 kApronSize{160, 0.1f, 80};

// Builds one dressing's props; materials are shared per colour within the dressing.
class Dresser {
 public:
  // The root goes inactive before anything is put under it, so a half-built dressing is not shown.
  // Whoever wants to see it must activate the root.
  Dresser(World& world, Object& parent, const char* name)
      : world_(world), root_(world.CreateObject(name, &parent)) {
    root_.SetActive(false);
  }

  Object& root() { return root_; }

  // `position` is set in arena coordinates, not relative to the root. `size` is the local scale,
  // and the default black glow means no emission.
  Object& Prop(K mesh, Color color, Vec3 position, Vec3 size, Vec3 euler = Vec3(0),
               Color glow = {0, 0, 0, 1}) {
    Object& prop = world_.CreateObject("Prop", &root_);
    prop.transform().SetPosition(position);
    prop.transform().SetEulerAngles(euler);
    prop.transform().SetLocalScale(size);
    prop.AddComponent<MeshRenderer>(GetMesh(mesh), MaterialFor(color, glow));
    return prop;
  }

  // The light is a child of the root, so it goes on and off with its dressing, and the ambient
  // colours travel with it.
  void Sun(Color color, float intensity, Vec3 euler, Color sky, Color ground) {
    Object& sun = world_.CreateObject("Sun", &root_);
    sun.transform().SetEulerAngles(euler);
    auto& light = sun.AddComponent<Light>();
    light.color = color;
    light.intensity = intensity;
    light.ambientSky = sky;
    light.ambientGround = ground;
  }

  // The ground around the court (just below its boards) and the far backdrop.
  void Surroundings(Color apron, Color backdrop, Color glow = {0, 0, 0, 1}) {
    // The apron is 0.1 thick and centred at y = -0.1, so its top lies at -0.05, under the court's
    // level of 0.
    Prop(K::Box, apron, {3, -0.1f, 20}, kApronSize);
    // The centre height is 70 / 2 - 5 = 30, so the backdrop spans y = -5 to 65 and its lower edge
    // is hidden below the ground.
    Prop(K::Box, backdrop, {3, kBackdropSize.y / 2 - 5, kBackdropZ}, kBackdropSize, Vec3(0), glow);
  }

  // A row of towers along x with heights from a fixed pattern (no random draws: the level's
  // seeded sequence must not depend on the dressing).
  void Skyline(float z, Color color, float baseHeight, Color windows = {0, 0, 0, 0}) {
    // Sixteen towers run from x = -30 to 33; a step of 4.2 and a width of 3.6 leave gaps of 0.6.
    for (int i = 0; i < 16; ++i) {
      const float x = -30 + 4.2f * static_cast<float>(i);
      // (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats, so a base of 10 gives heights of 10, 15, 20,
      // 12.5 and 17.5.
      const float height = baseHeight + static_cast<float>((i * 7) % 5) * 2.5f;
      // The extra -1 sinks each tower's foot to y = -1, below the apron, so no gap shows at the
      // ground.
      Prop(K::Box, color, {x, height / 2 - 1, z}, {3.6f, height, 3});
      // An alpha of 0, the default, stands for a skyline without windows.
      if (windows.a == 0) continue;
      // One lit strip per 2.5 of height, stopping short of the roof: a height of 10 gives rows 1
      // to 3 at y = 1.5, 4 and 6.5, under a top at 9. The strips sit 1.55 in front of the tower's
      // centre, just clear of its face at 1.5.
      for (int row = 1; row < static_cast<int>(height / 2.5f); ++row)
        Prop(K::Box, windows, {x, row * 2.5f - 1, z - 1.55f}, {2.6f, 0.5f, 0.05f}, Vec3(0),
             windows);
    }
  }

  // The trunk's centre and its y scale are both half of `height`, as a cylinder's y scale counts
  // as half its length here. The second, smaller sphere is set off to one side to break up the
  // round crown.
  void Tree(Vec3 base, float height, Color leaves) {
    Prop(K::Cylinder, {0.45f, 0.3f, 0.18f, 1}, base + Vec3(0, height / 2, 0),
         {0.5f, height / 2, 0.5f});
    Prop(K::Sphere, leaves, base + Vec3(0, height + 0.8f, 0), {3.2f, 2.8f, 3.2f});
    Prop(K::Sphere, leaves, base + Vec3(0.9f, height + 0.2f, -0.4f), {2.2f, 2, 2.2f});
  }

 private:
  // Returns the dressing's one material for this pair of colours, making it on first use. Colours
  // match only when their floats are exactly equal. The glow's alpha is not in the key, so glows
  // need a different r, g or b to get their own material.
  std::shared_ptr<Material> MaterialFor(Color color, Color glow) {
    const auto key = std::tuple{color.r, color.g, color.b, color.a, glow.r, glow.g, glow.b};
    // A new key gets a null pointer here, which is what the test below looks for.
    auto& material = materials_[key];
    if (!material) {
      // A colour with alpha below 1 makes a transparent material.
      material = Material::Create(color, color.a < 1);
      material->emission = glow;
    }
    return material;
  }

  World& world_;
  Object& root_;
  std::map<std::tuple<float, float, float, float, float, float, float>, std::shared_ptr<Material>>
      materials_;
};

void CityPark(Dresser& d) {
  d.Sun({1, 0.96f, 0.88f, 1}, 1.1f, {50, 25, 0}, {0.62f, 0.72f, 0.9f, 1}, {0.4f, 0.45f, 0.3f, 1});
  d.Surroundings({0.35f, 0.62f, 0.28f, 1}, {0.55f, 0.78f, 0.98f, 1});
  d.Skyline(24, {0.62f, 0.66f, 0.74f, 1}, 10, {0.85f, 0.92f, 1, 1});
  // A chain-link fence behind the court.
  for (int i = 0; i < 18; ++i)
    d.Prop(K::Cylinder, {0.3f, 0.32f, 0.35f, 1}, {-14 + 2.0f * static_cast<float>(i), 1.75f, 8.6f},
           {0.08f, 1.75f, 0.08f});
  // The rails are 36 wide around x = 3, from -15 to 21, so they reach 1 past the end posts at -14
  // and 20.
  for (float y : {0.4f, 1.6f, 2.8f, 3.5f})
    d.Prop(K::Box, {0.55f, 0.58f, 0.6f, 1}, {3, y, 8.6f}, {36, 0.04f, 0.04f});
  for (float x : {-12.0f, -6.0f, 19.0f, 24.0f}) d.Tree({x, 0, 12}, 3.5f, {0.2f, 0.55f, 0.2f, 1});
  d.Tree({5, 0, 15}, 4, {0.25f, 0.6f, 0.22f, 1});
  // A bench and a water fountain by the fence.
  d.Prop(K::Box, {0.55f, 0.35f, 0.2f, 1}, {-4, 0.45f, 10}, {3, 0.12f, 0.6f});
  d.Prop(K::Box, {0.2f, 0.2f, 0.22f, 1}, {-4, 0.22f, 10}, {2.6f, 0.44f, 0.3f});
  d.Prop(K::Cylinder, {0.7f, 0.72f, 0.75f, 1}, {10, 0.5f, 10}, {0.5f, 0.5f, 0.5f});
}

void ProArena(Dresser& d) {
  d.Sun({0.95f, 0.97f, 1, 1}, 1.25f, {65, 0, 0}, {0.45f, 0.5f, 0.65f, 1}, {0.25f, 0.22f, 0.25f, 1});
  d.Surroundings({0.12f, 0.12f, 0.16f, 1}, {0.06f, 0.07f, 0.14f, 1});
  // Tiers of seats rising away from the court, full of a crowd in team colours.
  const Color shirts[] = {{0.9f, 0.2f, 0.2f, 1},
                          {0.95f, 0.95f, 0.95f, 1},
                          {0.15f, 0.3f, 0.8f, 1},
                          {0.95f, 0.8f, 0.2f, 1},
                          {0.2f, 0.2f, 0.25f, 1}};
  // Each tier is a solid block from the ground up to `y`, and its depth of 1.6 equals the step in
  // z, so the tiers join without gaps. The tops rise from 0.6 to 5.6.
  for (int tier = 0; tier < 6; ++tier) {
    const float z = 10 + 1.6f * static_cast<float>(tier);
    const float y = 0.6f + 1.0f * static_cast<float>(tier);
    d.Prop(K::Box, {0.16f, 0.18f, 0.3f, 1}, {3, y / 2, z}, {60, y, 1.6f});
    // 6 tiers of 26 people, two props each, make 312 props that share just six materials: five
    // shirts and one skin.
    for (int seat = 0; seat < 26; ++seat) {
      // Odd tiers shift by 0.9, so the people do not line up with the row in front.
      const float x = -24 + 2.1f * static_cast<float>(seat) + (tier % 2) * 0.9f;
      // A step of 3 through five shirts gives neighbours different colours: tier 0 runs 0, 3, 1,
      // 4, 2 and starts again.
      d.Prop(K::Capsule, shirts[(seat * 3 + tier * 2) % 5], {x, y + 0.45f, z}, {0.6f, 0.35f, 0.5f});
      d.Prop(K::Sphere, {0.8f, 0.62f, 0.48f, 1}, {x, y + 1.05f, z}, Vec3(0.35f));
    }
  }
  // The scoreboard over the court, glowing, and the roof lights.
  d.Prop(K::Box, {0.1f, 0.1f, 0.12f, 1}, {3, 16, 6}, {8, 4, 2});
  // The board's front face is at z = 6 - 1 = 5, so the screen at 4.95 stands just in front of it,
  // on the camera's side.
  d.Prop(K::Box, {0.1f, 0.8f, 1, 1}, {3, 16, 4.95f}, {7, 3, 0.05f}, Vec3(0), {0.1f, 0.6f, 0.8f, 1});
  for (int i = 0; i < 6; ++i)
    d.Prop(K::Cylinder, {1, 1, 0.9f, 1}, {-10 + 5.0f * static_cast<float>(i), 20, 8}, {1, 0.2f, 1},
           Vec3(0), {1, 1, 0.85f, 1});
  // Banners on the far wall.
  const Color banners[] = {
      {0.85f, 0.1f, 0.15f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.35f, 0.85f, 1}};
  for (int i = 0; i < 6; ++i)
    d.Prop(K::Box, banners[i % 3], {-12 + 5.5f * static_cast<float>(i), 14, 25}, {2.5f, 5, 0.1f});
}

void Beach(Dresser& d) {
  d.Sun({1, 0.95f, 0.8f, 1}, 0.95f, {40, -20, 0}, {0.55f, 0.72f, 0.88f, 1},
        {0.6f, 0.55f, 0.42f, 1});
  d.Surroundings({0.93f, 0.84f, 0.6f, 1}, {0.55f, 0.85f, 0.98f, 1});
  // Its top is at y = 0, above the sand's -0.05, so the water shows where the two overlap.
  d.Prop(K::Box, {0.1f, 0.55f, 0.75f, 1}, {3, -0.05f, 26}, {160, 0.1f, 14});  // the sea
  // The backdrop's front face is at z = 29.5, so this sphere is partly sunk into it and reads as a
  // disc in the sky.
  d.Prop(K::Sphere, {1, 0.95f, 0.6f, 1}, {-20, 30, 29}, Vec3(8), Vec3(0), {1, 0.9f, 0.5f, 1});
  for (auto [x, z, lean] : {std::tuple{-12.0f, 11.0f, 12.0f},
                            {-5.0f, 14.0f, -8.0f},
                            {19.0f, 11.0f, -14.0f},
                            {25.0f, 15.0f, 10.0f}}) {
    d.Prop(K::Cylinder, {0.6f, 0.45f, 0.28f, 1}, {x, 3, z}, {0.45f, 3, 0.45f}, {0, 0, lean});
    // A trunk 6 long turns about its middle, so its top moves by half the length times the sine,
    // towards -x for a positive lean. A lean of 12 degrees at x = -12 puts the leaves at about
    // -12.6.
    const float topX = x - 6 * std::sin(glm::radians(lean)) / 2;
    for (int leaf = 0; leaf < 5; ++leaf)
      d.Prop(K::Cone, {0.2f, 0.6f, 0.25f, 1}, {topX, 6.2f, z}, {0.6f, 2.6f, 0.3f},
             {0, 72.0f * static_cast<float>(leaf), 100});
  }
  // Parasols and towels on the sand.
  const Color parasols[] = {
      {0.95f, 0.3f, 0.3f, 1}, {0.98f, 0.85f, 0.2f, 1}, {0.3f, 0.6f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i) {
    const float x = -2 + 8.0f * static_cast<float>(i);
    d.Prop(K::Cylinder, {0.95f, 0.95f, 0.95f, 1}, {x, 1.2f, 13}, {0.08f, 1.2f, 0.08f});
    d.Prop(K::Cone, parasols[i], {x, 2.5f, 13}, {2.6f, 0.7f, 2.6f});
    // Each towel takes the next parasol's colour, so it never matches the one beside it.
    d.Prop(K::Box, parasols[(i + 1) % 3], {x + 1.5f, 0.02f, 12}, {1, 0.02f, 2});
  }
}

void NeonNight(Dresser& d) {
  d.Sun({0.75f, 0.55f, 1, 1}, 0.75f, {55, 30, 0}, {0.35f, 0.25f, 0.55f, 1}, {0.15f, 0.1f, 0.2f, 1});
  d.Surroundings({0.12f, 0.1f, 0.16f, 1}, {0.08f, 0.05f, 0.16f, 1});
  d.Skyline(20, {0.14f, 0.12f, 0.22f, 1}, 12, {0.98f, 0.85f, 0.4f, 1});
  // Neon tubes along a wall behind the court and up the lamp posts.
  const Color neon[] = {{1, 0.2f, 0.8f, 1}, {0.2f, 0.95f, 1, 1}, {0.7f, 1, 0.2f, 1}};
  d.Prop(K::Box, {0.2f, 0.18f, 0.28f, 1}, {3, 2.5f, 10}, {40, 5, 0.5f});
  // The tubes at z = 9.7 lie just in front of the wall's face at 9.75. Their heights, 1.2, 2.6 and
  // 4, stay below the wall's top at 5.
  for (int i = 0; i < 3; ++i) {
    const Color c = neon[i];
    d.Prop(K::Box, c, {3, 1.2f + 1.4f * static_cast<float>(i), 9.7f}, {38, 0.12f, 0.05f}, Vec3(0),
           c);
  }
  for (int i = 0; i < 5; ++i) {
    const float x = -10 + 6.5f * static_cast<float>(i);
    d.Prop(K::Cylinder, {0.2f, 0.2f, 0.25f, 1}, {x, 3, 8.5f}, {0.15f, 3, 0.15f});
    d.Prop(K::Sphere, neon[i % 3], {x, 6.2f, 8.5f}, Vec3(0.6f), Vec3(0), neon[i % 3]);
  }
  // A glowing sign on a building.
  d.Prop(K::Box, {1, 0.35f, 0.2f, 1}, {14, 12, 18}, {6, 1.8f, 0.2f}, Vec3(0), {1, 0.3f, 0.15f, 1});
}

void SunsetRooftop(Dresser& d) {
  d.Sun({1, 0.62f, 0.38f, 1}, 1.0f, {18, -35, 0}, {0.85f, 0.55f, 0.5f, 1}, {0.35f, 0.25f, 0.3f, 1});
  d.Surroundings({0.45f, 0.42f, 0.42f, 1}, {0.98f, 0.55f, 0.35f, 1});
  d.Prop(K::Sphere, {1, 0.8f, 0.4f, 1}, {18, 6, 29}, Vec3(10), Vec3(0), {1, 0.7f, 0.3f, 1});
  // No window colour is passed, so the towers stay plain silhouettes.
  d.Skyline(26, {0.3f, 0.18f, 0.25f, 1}, 8);
  // The roof's railing, a water tower and air vents.
  for (int i = 0; i < 20; ++i)
    d.Prop(K::Box, {0.25f, 0.25f, 0.28f, 1}, {-15 + 2.0f * static_cast<float>(i), 0.6f, 9},
           {0.08f, 1.2f, 0.08f});
  d.Prop(K::Box, {0.3f, 0.3f, 0.33f, 1}, {3, 1.2f, 9}, {40, 0.08f, 0.08f});
  d.Prop(K::Cylinder, {0.5f, 0.32f, 0.22f, 1}, {20, 6, 14}, {3, 2.2f, 3});
  d.Prop(K::Cone, {0.35f, 0.22f, 0.16f, 1}, {20, 9, 14}, {3.4f, 1.6f, 3.4f});
  // The legs reach y = 4, slightly into the tank, whose bottom is at 3.8, so no gap shows between
  // them.
  for (float x : {18.5f, 21.5f})
    d.Prop(K::Cylinder, {0.3f, 0.3f, 0.32f, 1}, {x, 2, 14}, {0.25f, 2, 0.25f});
  for (float x : {-8.0f, -4.0f, 10.0f})
    d.Prop(K::Box, {0.6f, 0.62f, 0.65f, 1}, {x, 0.6f, 12}, {1.6f, 1.2f, 1.6f});
  // String lights over the court.
  for (int i = 0; i < 14; ++i)
    d.Prop(K::Sphere, {1, 0.9f, 0.6f, 1},
           {-8 + 2.0f * static_cast<float>(i), 9 - 0.02f * (i - 7) * (i - 7), 7}, Vec3(0.25f),
           Vec3(0), {1, 0.85f, 0.5f, 1});
}

// Adds no sun, ground or backdrop: it is shown together with an arena dressing, which supplies
// them. The same holds for the practice corner.
void BossStage(Dresser& d) {
  const Color steel{0.2f, 0.2f, 0.24f, 1};
  const Color lamp{1, 0.95f, 0.8f, 1};
  const Color crimson{0.75f, 0.06f, 0.08f, 1};
  for (float x : {-3.0f, 18.0f}) {
    d.Prop(K::Box, steel, {x, 4.5f, 6}, {0.4f, 9, 0.4f});
    for (float dx : {-0.6f, 0.0f, 0.6f})
      d.Prop(K::Sphere, lamp, {x + dx, 9.2f, 5.7f}, Vec3(0.45f), Vec3(0), lamp);
  }
  // Hanging banners behind the court, crimson with a gold band.
  for (int i = 0; i < 5; ++i) {
    const float x = -1 + 4.0f * static_cast<float>(i);
    d.Prop(K::Box, crimson, {x, 7, 7.5f}, {1.6f, 3.2f, 0.05f});
    d.Prop(K::Box, {0.95f, 0.75f, 0.1f, 1}, {x, 6, 7.45f}, {1.6f, 0.3f, 0.05f});
  }
}

void PracticeCorner(Dresser& d) {
  const Color metal{0.60f, 0.62f, 0.66f, 1};
  const Color orange{1, 0.45f, 0.05f, 1};
  const Color dark{0.10f, 0.10f, 0.12f, 1};
  d.Prop(K::Box, metal, {1.7f, 0.5f, 2.2f}, {1.2f, 0.7f, 0.8f});
  // Two rows of three on the cart: i % 3 picks the column and the integer division i / 3 the row,
  // so ball 4 lies at x = 1.6, z = 2.35.
  for (int i = 0; i < 6; ++i)
    d.Prop(
        K::Sphere, orange,
        {1.3f + 0.3f * static_cast<float>(i % 3), 0.98f, 2.05f + 0.3f * static_cast<float>(i / 3)},
        Vec3(0.3f));
  for (int i = 0; i < 4; ++i)
    d.Prop(K::Cone, orange, {-1.0f + 2.4f * static_cast<float>(i), 0.2f, 1.6f}, {0.3f, 0.4f, 0.3f});
  d.Prop(K::Box, dark, {4.7f, 3.2f, 2.8f}, {1.2f, 0.6f, 0.2f});
  d.Prop(K::Box, {0.98f, 0.80f, 0.15f, 1}, {4.7f, 3.2f, 2.68f}, {1.0f, 0.4f, 0.05f}, Vec3(0),
         {0.6f, 0.45f, 0.05f, 1});
}

}  // namespace

// Returns the active parent, with the chosen dressing as its child. Any value other than BossStage
// builds the practice corner, so a new kind needs its own branch and name here.
Object& BuildSceneDressing(World& world, SceneDressing dressing) {
  Object& parent = world.CreateObject("Scene Dressing");
  Dresser dresser(world, parent,
                  dressing == SceneDressing::BossStage ? "Boss Stage" : "Practice Corner");
  if (dressing == SceneDressing::BossStage)
    BossStage(dresser);
  else
    PracticeCorner(dresser);
  dresser.root().SetActive(true);
  return parent;
}

Object& BuildArenaDressings(World& world) {
  world.BeginCreation();
  Object& environments = world.CreateObject("Environments");
  // The table must fill all kArenaDressingCount entries: a missing one would be a null function
  // pointer that the loop below calls.
  const std::pair<const char*, void (*)(Dresser&)> dressings[kArenaDressingCount] = {
      {"City Park", CityPark},
      {"Pro Arena", ProArena},
      {"Beach", Beach},
      {"Neon Night", NeonNight},
      {"Sunset Rooftop", SunsetRooftop}};
  for (auto [name, dress] : dressings) {
    // A new Dresser for each look means that materials are not shared between looks.
    Dresser dresser(world, environments, name);
    dress(dresser);
  }
  world.EndCreation();
  return environments;
}

}  // namespace rg
