#include "scenes/OpponentArena.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "opponents/WallController.h"

namespace rg {

namespace {

struct WallDef {
  const char* name;
  Vec3 centre;
  Vec3 size;
};

// The walls keep a launched defender inside the arena: behind the basket, behind the end of
// the queue, and overhead. The defender's body cannot leave its plane (z), so there are no
// walls in front or behind.
constexpr float kWallDepth = 6;
constexpr float kWallThickness = 0.3f;
constexpr float kBackX = 16;
constexpr float kFarX = -10;
constexpr float kCeilingY = 14;
constexpr WallDef kWalls[] = {
    {"Wall Behind Basket",
     {kBackX, kCeilingY / 2, kRimPoint.z},
     {kWallThickness, kCeilingY, kWallDepth}},
    {"Wall Behind Queue",
     {kFarX, kCeilingY / 2, kRimPoint.z},
     {kWallThickness, kCeilingY, kWallDepth}},
    {"Wall Overhead",
     {(kBackX + kFarX) / 2, kCeilingY, kRimPoint.z},
     {kBackX - kFarX, kWallThickness, kWallDepth}},
};
constexpr Color kWallColor{0.55f, 0.85f, 1.0f, 1};
constexpr float kWallFlashOpacity = 0.35f;

Object& BuildWall(World& world, const WallDef& def) {
  Object& wall = world.CreateObject(def.name);
  wall.transform().SetPosition(def.centre);
  wall.transform().SetLocalScale(def.size);
  // Invisible until bumped; each wall fades on its own.
  auto material = Material::Create(kWallColor, true);
  material->SetFloat(Material::kOpacity, 0);
  wall.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), material).castShadows = false;
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<WallController>().collisionOpacity = kWallFlashOpacity;
  return wall;
}

}  // namespace

OpponentArena BuildOpponentArena(World& world, const OpponentArenaOptions& options) {
  OpponentArena arena;
  arena.basket = BuildRimAssembly(world);
  for (const WallDef& def : kWalls) arena.walls.push_back(&BuildWall(world, def));
  Object& squad = world.CreateObject("Enemies");
  squad.SetTag(std::string(EnemiesController::kTag));
  arena.squadController = &squad.AddComponent<EnemiesController>();
  arena.squadController->TrambolineLevel = options.trambolineLevel;
  arena.squad = &squad;
  return arena;
}

}  // namespace rg
