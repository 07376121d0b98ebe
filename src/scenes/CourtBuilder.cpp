#include "scenes/CourtBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "match/GroundController.h"

namespace rg {
namespace {

constexpr Vec3 kFloorCentre{3, -0.5f, -2};
constexpr Vec3 kFloorSize{34, 1, 24};  // reaching toward the camera, so the boards fill the view
constexpr float kLineY = 0.004f;       // markings sit just above the boards
constexpr float kLineWidth = 0.08f;
constexpr float kBasketX = 13.5f;
constexpr float kBaselineX = 15.2f;
constexpr float kMidCourtX = 1.2f;
constexpr float kCourtHalfWidth = 7.0f;
constexpr float kCourtZ = 1;  // the court's long axis runs along x through z = 1

// A ball knocked out of the court lands and rolls on the apron the dressings lay around it
// (its top 5 cm below the boards); the fence around the arena is taller than any knock
// throws a ball. Both are thick: a ball as fast as a knock makes it (50 m/s) moves a metre a
// physics step and must not pass through.
constexpr float kApronTopY = -0.05f;
constexpr float kFenceHeight = 120;
constexpr float kBoundsThickness = 10;

constexpr Color kBoards{0.84f, 0.62f, 0.36f, 1};
constexpr Color kPlank{0.78f, 0.55f, 0.30f, 1};
constexpr Color kPaint{0.78f, 0.20f, 0.16f, 1};
constexpr Color kLine{0.97f, 0.97f, 0.95f, 1};

void Slab(World& world, Object& parent, const char* name, Vec3 centre, Vec3 size,
          const std::shared_ptr<Material>& material,
          std::shared_ptr<const Mesh> mesh = GetMesh(MeshKind::Box)) {
  Object& slab = world.CreateObject(name, &parent);
  slab.transform().SetPosition(centre);
  slab.transform().SetLocalScale(size);
  slab.AddComponent<MeshRenderer>(std::move(mesh), material).castShadows = false;
}

void Markings(World& world, Object& court) {
  auto line = Material::Create(kLine);
  auto paint = Material::Create(kPaint);
  auto plank = Material::Create(kPlank);
  // Plank seams along the court give the floor depth from the camera's low angle.
  for (int i = -8; i <= 8; ++i)
    Slab(world, court, "Plank Seam",
         {kFloorCentre.x, 0.001f, kCourtZ + 0.5f * static_cast<float>(i)},
         {kFloorSize.x, 0.002f, 0.03f}, plank);
  const float laneStart = kBaselineX - 5.8f;
  Slab(world, court, "Lane", {(laneStart + kBaselineX) / 2, 0.002f, kCourtZ - 1},
       {kBaselineX - laneStart, 0.002f, 4.9f}, paint);
  Slab(world, court, "Baseline", {kBaselineX, kLineY, kCourtZ},
       {kLineWidth, 0.004f, 2 * kCourtHalfWidth}, line);
  Slab(world, court, "Mid-court Line", {kMidCourtX, kLineY, kCourtZ},
       {kLineWidth, 0.004f, 2 * kCourtHalfWidth}, line);
  for (float side : {-1.0f, 1.0f})
    Slab(world, court, "Sideline",
         {(kMidCourtX - 12 + kBaselineX) / 2, kLineY, kCourtZ + side * kCourtHalfWidth},
         {kBaselineX - kMidCourtX + 12, 0.004f, kLineWidth}, line);
  Slab(world, court, "Free-throw Line", {laneStart, kLineY, kCourtZ - 1},
       {kLineWidth, 0.004f, 4.9f}, line);
  // Circles as thin rings: the free-throw circle and the arc of the three-point line.
  Slab(world, court, "Free-throw Circle", {laneStart, kLineY, kCourtZ - 1}, {3.6f, 0.004f, 3.6f},
       line, GetTorus(0.012f));
  Slab(world, court, "Three-point Arc", {kBasketX, kLineY, kCourtZ - 1}, {13.4f, 0.004f, 13.4f},
       line, GetTorus(0.004f));
  Slab(world, court, "Centre Circle", {kMidCourtX, kLineY, kCourtZ}, {3.6f, 0.004f, 3.6f}, line,
       GetTorus(0.012f));
}

void InvisibleBox(World& world, Object& parent, const char* name, Vec3 centre, Vec3 size) {
  Object& box = world.CreateObject(name, &parent);
  box.transform().SetPosition(centre);
  box.transform().SetLocalScale(size);
  box.AddComponent<BoxCollider>();
}

// The ground around the court is a frame of four slabs: a slab under the boards too would
// touch everything lying on them (it is within the contact margin) and double their contacts.
void BuildArenaBounds(World& world, Object& court) {
  const ArenaBounds& a = kArenaBounds;
  Object& bounds = world.CreateObject("Arena Bounds", &court);
  const float t = kBoundsThickness, groundY = kApronTopY - t / 2;
  const float minX = a.minX - t, maxX = a.maxX + t, nearZ = a.nearZ - t, farZ = a.farZ + t;
  const float floorMinX = kFloorCentre.x - kFloorSize.x / 2;
  const float floorMaxX = kFloorCentre.x + kFloorSize.x / 2;
  const float floorNearZ = kFloorCentre.z - kFloorSize.z / 2;
  const float floorFarZ = kFloorCentre.z + kFloorSize.z / 2;
  const auto slab = [&](float x0, float x1, float z0, float z1) {
    InvisibleBox(world, bounds, "Arena Ground", {(x0 + x1) / 2, groundY, (z0 + z1) / 2},
                 {x1 - x0, t, z1 - z0});
  };
  slab(minX, floorMinX, nearZ, farZ);
  slab(floorMaxX, maxX, nearZ, farZ);
  slab(floorMinX, floorMaxX, nearZ, floorNearZ);
  slab(floorMinX, floorMaxX, floorFarZ, farZ);
  // The fences stand on the ground's underside: a ball rolls into them, not under them.
  const float bottom = kApronTopY - t, height = kFenceHeight - bottom;
  const Vec3 middle{(a.minX + a.maxX) / 2, (kFenceHeight + bottom) / 2, (a.nearZ + a.farZ) / 2};
  const float width = a.maxX - a.minX, depth = a.farZ - a.nearZ;
  // Each fence stands outside its line, the ones along x reaching over the corners.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side < 0 ? a.minX : a.maxX, z = side < 0 ? a.nearZ : a.farZ;
    InvisibleBox(world, bounds, "Arena Fence", {x + side * t / 2, middle.y, middle.z},
                 {t, height, depth + 2 * t});
    InvisibleBox(world, bounds, "Arena Fence", {middle.x, middle.y, z + side * t / 2},
                 {width, height, t});
  }
}

}  // namespace

Object& BuildCourt(World& world) {
  world.BeginCreation();
  Object& court = world.CreateObject("Court");
  Object& floor = world.CreateObject("Floor", &court);
  floor.SetTag(std::string(GroundController::kTag));
  floor.transform().SetPosition(kFloorCentre);
  floor.transform().SetLocalScale(kFloorSize);
  floor.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), Material::Create(kBoards));
  // As thick below as the ground around it, in the floor's own (scaled) units: its top is the
  // boards' and a fast ball does not pass through.
  const float thickness = kBoundsThickness / kFloorSize.y;
  floor.AddComponent<BoxCollider>(Vec3(1, thickness, 1), Vec3(0, (1 - thickness) / 2, 0));
  floor.AddComponent<GroundController>();
  Markings(world, court);
  BuildArenaBounds(world, court);
  world.EndCreation();
  return court;
}

}  // namespace rg
