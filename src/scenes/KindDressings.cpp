/*
 * Builds the props that some level kinds add, out of scaled stock meshes. Each builder makes an
 * unscaled root in the world and hangs its parts under it through Piece, so the numbers for
 * positions and sizes read in world units. A piece carries a renderer and nothing else; only the
 * jumper's root gets a collider, a rigid body and a controller, and the order of its children
 * matters to the code that drives it.
 */
#include "scenes/KindDressings.h"

#include <cmath>

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralMesh.h"
#include "opponents/EnemiesController.h"
#include "opponents/JumperController.h"
#include "opponents/ShooterController.h"
#include "opponents/TrampolinePlayerController.h"

namespace rg {
namespace {

using K = MeshKind;

// The scale goes on the piece itself and not on the parent, so siblings keep their proportions.
// Each call creates its own material, and all pieces share one name, so a lookup by name can't
// tell them apart.
Object& Piece(World& world, Object& parent, K mesh, Color color, Vec3 localPosition, Vec3 size,
              Vec3 euler = Vec3(0)) {
  Object& piece = world.CreateObject("Piece", &parent);
  piece.transform().SetLocalPosition(localPosition);
  piece.transform().SetLocalEulerAngles(euler);
  piece.transform().SetLocalScale(size);
  piece.AddComponent<MeshRenderer>(GetMesh(mesh), Material::Create(color));
  return piece;
}

Object& Root(World& world, const char* name, Vec3 position) {
  Object& root = world.CreateObject(name);
  root.transform().SetPosition(position);
  return root;
}

constexpr Color kBenchWood{0.62f, 0.42f, 0.24f, 1};
constexpr Color kSteel{0.55f, 0.57f, 0.60f, 1};
constexpr Color kPaint{0.95f, 0.95f, 0.95f, 1};
constexpr Color kBallOrange{0.93f, 0.45f, 0.12f, 1};
// Also fills the passer's circle, so a change here shows in both places. The trampoline
// controller's constant of the same name is a position, not a colour.
constexpr Color kTrampolineBed{0.10f, 0.12f, 0.18f, 1};
constexpr Color kTrampolinePad{0.15f, 0.55f, 0.95f, 1};
constexpr Color kSpringboard{0.98f, 0.78f, 0.10f, 1};

}  // namespace

Object& BuildFinishedShootersLine(World& world) {
  const float front = EnemiesController::kQueueFrontX;
  // Seven gaps make eight places. The extra 2 in the length leaves one unit beyond the first and
  // the last, and the root sits at the midpoint so that the strips can be centred on it.
  const float back = EnemiesController::kQueueFrontX - 7 * ShooterController::kFinishedSpacing;
  const float length = front - back + 2;
  Object& line = Root(world, "Finished Shooters Line",
                      {(front + back) / 2, 0, ShooterController::kFinishedLineZ});
  Piece(world, line, K::Box, kPaint, {0, 0.01f, 0.8f}, {length, 0.02f, 0.12f});
  // A bench behind the line, low enough not to hide the players standing in front of it.
  Piece(world, line, K::Box, kBenchWood, {0, 0.45f, 1.6f}, {length, 0.08f, 0.5f});
  // Legs come every 3 units from half a unit inside the end: a length of 10 would put them at
  // -4.5, -1.5, 1.5 and 4.5.
  for (float x = -length / 2 + 0.5f; x < length / 2; x += 3)
    Piece(world, line, K::Box, kSteel, {x, 0.2f, 1.6f}, {0.08f, 0.4f, 0.4f});
  return line;
}

Object& BuildPasserSpot(World& world) {
  Object& spot = Root(world, "Passer Spot", {11.25f, 0, 5.7f});
  Piece(world, spot, K::Cylinder, kPaint, {0, 0.01f, 0}, {1.6f, 0.01f, 1.6f});
  // Raised 0.005 above the white disc so that it isn't hidden by it; the narrower width leaves a
  // white ring 0.1 wide.
  Piece(world, spot, K::Cylinder, kTrampolineBed, {0, 0.015f, 0}, {1.4f, 0.01f, 1.4f});
  Object& rack = world.CreateObject("Ball Rack", &spot);
  rack.transform().SetLocalPosition({1.6f, 0, 0.6f});
  Piece(world, rack, K::Box, kSteel, {0, 0.5f, 0}, {0.9f, 0.05f, 0.35f});
  for (float x : {-0.3f, 0.0f, 0.3f})
    Piece(world, rack, K::Sphere, kBallOrange, {x, 0.65f, 0}, Vec3(0.28f));
  for (float x : {-0.42f, 0.42f})
    Piece(world, rack, K::Box, kSteel, {x, 0.25f, 0}, {0.05f, 0.5f, 0.05f});
  return spot;
}

Object& BuildTrampoline(World& world) {
  const Vec3 bed = TrampolinePlayerController::kTrampolineBed;
  Object& trampoline = Root(world, "Trampoline", {bed.x, 0, bed.z});
  constexpr float kDiameter = 1.8f;
  const float top = bed.y - 0.05f;
  Piece(world, trampoline, K::Cylinder, kTrampolinePad, {0, top, 0}, {kDiameter, 0.06f, kDiameter});
  // At 80% of 1.8 the bed is 1.44 across, which leaves a ring of pad 0.18 wide around it.
  Piece(world, trampoline, K::Cylinder, kTrampolineBed, {0, top + 0.01f, 0},
        {kDiameter * 0.8f, 0.06f, kDiameter * 0.8f});
  for (int leg = 0; leg < 4; ++leg) {
    // The legs stand at 45, 135, 225 and 315 degrees, 0.72 from the centre and so under the pad,
    // whose radius is 0.9.
    const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(leg));
    const Vec3 at{std::cos(angle) * kDiameter * 0.4f, top / 2, std::sin(angle) * kDiameter * 0.4f};
    Piece(world, trampoline, K::Cylinder, kSteel, at, {0.07f, top / 2, 0.07f});
  }
  return trampoline;
}

Object& BuildJumper(World& world, Vec3 home) {
  // Dropped from just above the floor: it settles on its first touch of the ground.
  Object& jumper = Root(world, "Jumper", home + Vec3(0, 0.2f, 0));
  jumper.SetLayer(layers::kRagdollDown);  // out of the defender's way while it drops
  jumper.AddComponent<CapsuleCollider>(0.2f, 0.4f, 0, Vec3(0, 0.2f, 0));
  jumper.AddComponent<RigidBody>().SetConstraints(constraints::kFreezeRotation);
  jumper.AddComponent<JumperController>();
  // Creation order fixes the child indices: Base is 0, Spring 1 and Model 2.
  Object& base = world.CreateObject("Base", &jumper);
  Piece(world, base, K::Box, kSteel, {0, 0.04f, 0}, {1.1f, 0.08f, 0.7f});
  Object& spring = world.CreateObject("Spring", &jumper);
  for (float x : {-0.3f, 0.3f})
    Piece(world, spring, K::Cylinder, kSteel, {x, 0.08f, 0}, {0.12f, 0.03f, 0.12f});
  Object& model = world.CreateObject("Model", &jumper);
  model.AddComponent<Animator>();
  // Empty, but it takes index 0 under the model and so makes the board child 1; without it the
  // outline would be looked for in the wrong place.
  world.CreateObject("Hinge", &model);
  Object& board = world.CreateObject("Board", &model);
  Piece(world, board, K::Box, kSpringboard, {0, 0.13f, 0}, {1.2f, 0.05f, 0.8f}, {0, 0, -6});
  auto& outline = board.AddComponent<Outline>();
  outline.color = {1, 1, 1, 1};
  return jumper;
}

}  // namespace rg
