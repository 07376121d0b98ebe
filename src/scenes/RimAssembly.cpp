#include "scenes/RimAssembly.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "opponents/RimController.h"
#include "opponents/RimPoint.h"

namespace rg {

namespace {

// The ring: 1 m across (a 0.45 m ball drops through with room to spare), its tube 4 cm thick
// (the torus mesh's ring is 1 across, so the rim keeps scale 1).
// The collider is a ring of small spheres along the tube, close enough that no ball slips
// between them, so the middle stays open.
constexpr float kRingDiameter = 1;
constexpr float kTubeRadius = 0.04f;
constexpr int kRingColliders = 16;
constexpr float kRingColliderRadius = 0.06f;

constexpr float kBoardGap = 0.15f;  // from the ring's back edge to the board
constexpr Vec3 kBoardSize{0.08f, 1.6f, 2.4f};
constexpr float kBoardRaise = 0.55f;  // board centre above the ring
constexpr float kPoleWidth = 0.3f;
constexpr float kPoleBehindBoard = 0.5f;
constexpr float kNetDepth = 0.8f;

constexpr Color kRimColor{0.95f, 0.35f, 0.08f, 1};
constexpr Color kBoardColor{0.92f, 0.95f, 1.0f, 0.8f};
constexpr Color kSquareColor{0.9f, 0.15f, 0.12f, 1};
constexpr Color kPoleColor{0.25f, 0.27f, 0.32f, 1};
constexpr Color kNetColor{1, 1, 1, 0.7f};

Object& Shape(World& world, const char* name, MeshKind mesh, Color color, Vec3 position, Vec3 scale,
              Object* parent = nullptr) {
  Object& object = world.CreateObject(name, parent);
  object.AddComponent<MeshRenderer>(GetMesh(mesh), Material::Create(color, color.a < 1));
  object.transform().SetPosition(position);
  object.transform().SetLocalScale(scale);
  return object;
}

Object& BuildRim(World& world) {
  Object& rim = world.CreateObject("Rim");
  rim.transform().SetPosition(kRimPoint);
  rim.AddComponent<MeshRenderer>(GetTorus(kTubeRadius), Material::Create(kRimColor));
  for (int i = 0; i < kRingColliders; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingColliders;
    const Vec3 onRing = kRingDiameter / 2 * Vec3(std::cos(angle), 0, std::sin(angle));
    rim.AddComponent<SphereCollider>(kRingColliderRadius, onRing);
  }
  rim.AddComponent<RimController>();
  return rim;
}

Object& BuildBackboard(World& world) {
  const float boardX = kRimPoint.x + kRingDiameter / 2 + kBoardGap + kBoardSize.x / 2;
  const Vec3 centre{boardX, kRimPoint.y + kBoardRaise, kRimPoint.z};
  Object& board = Shape(world, "Backboard", MeshKind::Box, kBoardColor, centre, kBoardSize);
  board.AddComponent<BoxCollider>();
  // The shooter's square, drawn on the court side of the board.
  Object& square = Shape(world, "Square", MeshKind::Box, kSquareColor,
                         {boardX - kBoardSize.x, kRimPoint.y + 0.3f, kRimPoint.z}, Vec3(1), &board);
  square.transform().SetLocalScale({0.2f, 0.3f, 0.25f});
  return board;
}

}  // namespace

RimAssembly BuildRimAssembly(World& world) {
  RimAssembly basket;
  basket.rim = &BuildRim(world);
  basket.backboard = &BuildBackboard(world);
  const Vec3 board = basket.backboard->transform().position();
  const float poleHeight = board.y;
  basket.pole = &Shape(world, "Pole", MeshKind::Box, kPoleColor,
                       {board.x + kPoleBehindBoard, poleHeight / 2, board.z},
                       {kPoleWidth, poleHeight, kPoleWidth});
  // A cone turned apex down: wide at the ring, narrowing below it.
  basket.net =
      &Shape(world, "Net", MeshKind::Cone, kNetColor, kRimPoint - Vec3(0, kNetDepth / 2, 0),
             {kRingDiameter * 0.95f, kNetDepth, kRingDiameter * 0.95f});
  basket.net->transform().SetEulerAngles({180, 0, 0});
  return basket;
}

}  // namespace rg
