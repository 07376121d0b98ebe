/*
 * Generates the ball skins procedurally: a yes-or-no pattern function is asked once per triangle
 * of a sphere, and the answer sorts that triangle into the base or the accent sub-mesh. The look
 * therefore comes from geometry and two flat colours per skin. The first call of GetBallSkins
 * walks the table of definitions, builds a mesh and a material pair for each entry, and keeps the
 * result; later calls hand out a reference to the same data.
 */
#include "scenes/BallSkins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rg {

namespace {

constexpr int kSegments = 32;   // around y
constexpr int kRings = 20;      // pole to pole
constexpr float kSeam = 0.06f;  // half-width of a seam, on the unit sphere

// Decides, for a direction on the unit sphere, whether it shows the accent colour.
using Pattern = bool (*)(Vec3 d);

// Angle round the y axis in radians, from -pi to pi, with 0 on the +x side.
float Longitude(Vec3 d) {
  return std::atan2(d.z, d.x);
}

// Shifts the longitude to 0..1 of a turn before cutting it up. With 6 sectors, longitude 0 gives
// 0.5 and so sector 3. Longitude pi gives exactly 6, which the remainder wraps back to sector 0.
int Sector(Vec3 d, int sectors) {
  const float turn = (Longitude(d) + std::numbers::pi_v<float>) / (2 * std::numbers::pi_v<float>);
  return static_cast<int>(turn * static_cast<float>(sectors)) % sectors;
}

// Bands are equal steps in height, counted from the bottom. At the top pole d.y is 1 and the
// product equals bands, so the minimum keeps it in the last band.
int Band(Vec3 d, int bands) {
  return std::min(bands - 1, static_cast<int>((d.y + 1) * 0.5f * static_cast<float>(bands)));
}

// Two great circles and two rings round the poles of z: the familiar eight panels.
bool Panels(Vec3 d) {
  return std::abs(d.x) < kSeam || std::abs(d.y) < kSeam || std::abs(std::abs(d.z) - 0.72f) < kSeam;
}
bool Segments(Vec3 d) {
  return Sector(d, 6) % 2 == 0;
}
bool Hoops(Vec3 d) {
  return Band(d, 7) % 2 == 1;
}
// Both terms flip the parity, which makes neighbours differ along and across. The sector count has
// to stay even, or two equal columns would meet where the circle closes.
bool Checks(Vec3 d) {
  return (Sector(d, 8) + Band(d, 4)) % 2 == 0;
}
bool Caps(Vec3 d) {
  return std::abs(d.y) > 0.6f;
}
// The height term shifts the stripes by up to 2.5 radians towards each pole, which bends them into
// spirals. The factor 3 must be whole so that the sine matches on both sides of the jump from pi
// to -pi.
bool Swirl(Vec3 d) {
  const float turn = Longitude(d) + 2.5f * d.y;
  return std::sin(3 * turn) > 0.3f;
}
// The largest component exceeds 0.93 only within about 21 degrees of an axis, which leaves six
// round spots.
bool Dots(Vec3 d) {
  const float m = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
  return m > 0.93f;
}
bool ThinSeams(Vec3 d) {
  return std::abs(d.x) < kSeam * 0.5f || std::abs(d.y) < kSeam * 0.5f ||
         std::abs(d.z) < kSeam * 0.5f;
}
bool Grid(Vec3 d) {
  const float lon = Longitude(d) * 6 / std::numbers::pi_v<float>;
  const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 6 / std::numbers::pi_v<float>;
  return std::abs(lon - std::round(lon)) < 0.08f || std::abs(lat - std::round(lat)) < 0.08f;
}
bool Wave(Vec3 d) {
  return std::abs(d.y - 0.35f * std::sin(3 * Longitude(d))) < 0.18f;
}
bool Cross(Vec3 d) {
  return std::abs(d.x) < 0.2f || std::abs(d.z) < 0.2f;
}

struct SkinDef {
  Pattern pattern;
  Color base;
  Color accent;
};

// Skin 0 is the first-run ball; 6, 7 and 10 are the ones modelled turned (held rotated).
const std::array<SkinDef, kBallSkinCount> kSkinDefs{{
    {Panels, {0.93f, 0.45f, 0.12f, 1}, {0.08f, 0.05f, 0.04f, 1}},     // classic
    {Panels, {0.55f, 0.12f, 0.10f, 1}, {0.95f, 0.85f, 0.70f, 1}},     // street
    {Segments, {0.97f, 0.97f, 0.97f, 1}, {0.15f, 0.45f, 0.95f, 1}},   // beach
    {Hoops, {0.10f, 0.20f, 0.55f, 1}, {0.98f, 0.80f, 0.10f, 1}},      // hoops
    {Checks, {0.08f, 0.08f, 0.08f, 1}, {0.95f, 0.95f, 0.95f, 1}},     // checker
    {Caps, {0.20f, 0.75f, 0.35f, 1}, {0.97f, 0.97f, 0.97f, 1}},       // caps
    {Swirl, {0.60f, 0.15f, 0.75f, 1}, {0.30f, 0.95f, 0.90f, 1}},      // swirl
    {Dots, {0.98f, 0.85f, 0.20f, 1}, {0.85f, 0.10f, 0.25f, 1}},       // dots
    {Wave, {0.85f, 0.85f, 0.88f, 1}, {0.90f, 0.20f, 0.15f, 1}},       // wave
    {ThinSeams, {0.85f, 0.65f, 0.18f, 1}, {0.35f, 0.22f, 0.05f, 1}},  // gold
    {Grid, {0.05f, 0.06f, 0.20f, 1}, {0.55f, 0.70f, 1.00f, 1}},       // night grid
    {Cross, {0.35f, 0.95f, 0.25f, 1}, {0.98f, 0.30f, 0.70f, 1}},      // neon
}};

std::shared_ptr<const Mesh> PatternedSphere(Pattern pattern) {
  const float radius = kBallMeshDiameter / 2;
  std::vector<Vertex> vertices;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
    // Runs one column past the last segment: column 32 lies on column 0 but has texture coordinate
    // 1 instead of 0, so the texture does not run backwards across the closing strip.
    for (int s = 0; s <= kSegments; ++s) {
      const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      const Vec3 d{std::sin(polar) * std::cos(around), std::cos(polar),
                   std::sin(polar) * std::sin(around)};
      vertices.push_back(
          {d * radius, d, {static_cast<float>(s) / kSegments, static_cast<float>(r) / kRings}});
    }
  }
  std::array<std::vector<uint32_t>, 2> parts;
  auto at = [](int r, int s) { return static_cast<uint32_t>(r * (kSegments + 1) + s); };
  // The pattern is judged at the triangle's middle, so a triangle has a single colour and pattern
  // edges follow the mesh's edges.
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 centre = SafeNormalize(vertices[a].normal + vertices[b].normal + vertices[c].normal);
    auto& part = parts[pattern(centre) ? 1 : 0];
    part.insert(part.end(), {a, b, c});
  };
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Wound so that the face normal points out of the sphere.
      if (r > 0) add(at(r, s), at(r, s + 1), at(r + 1, s));
      // Triangles with two corners on the same pole would have no area, so the first and last
      // rings get one triangle per segment instead of two.
      if (r < kRings - 1) add(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
  // The base triangles come first and the accent ones after, matching the material order in
  // BuildSkins.
  std::vector<uint32_t> indices = parts[0];
  indices.insert(indices.end(), parts[1].begin(), parts[1].end());
  const auto baseCount = static_cast<uint32_t>(parts[0].size());
  std::vector<SubMesh> subMeshes{{0, baseCount},
                                 {baseCount, static_cast<uint32_t>(parts[1].size())}};
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(subMeshes));
}

BallSkins BuildSkins() {
  BallSkins skins;
  for (const SkinDef& def : kSkinDefs) {
    skins.meshes.push_back(PatternedSphere(def.pattern));
    skins.materials.push_back({Material::Create(def.base), Material::Create(def.accent)});
  }
  return skins;
}

}  // namespace

const BallSkins& GetBallSkins() {
  static const BallSkins skins = BuildSkins();
  return skins;
}

}  // namespace rg
