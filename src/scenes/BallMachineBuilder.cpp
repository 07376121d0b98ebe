/*
 * Assembles the ball machine: a model made of primitives, three bare marker points, a rack of
 * balls and the controller. The machine's parts are created in a fixed order, and the numbers
 * beside the calls give each one's child index. Another child created among them would shift the
 * indices after it. The controller is added last, when the whole tree is in place.
 */
#include "scenes/BallMachineBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "opponents/BallMachineController.h"
#include "scenes/BallTemplate.h"

namespace rg {

namespace {

// Beside the court where the attackers would run in, clear of the defender's place.
constexpr Vec3 kMachinePosition{4.6f, 0, -0.25f};
constexpr int kRackBalls = 12;
constexpr int kRackColumns = 6;
constexpr float kRackBallSpacing = 0.48f;
constexpr float kRackBallScale = 3;

constexpr Color kMachineBody{0.12f, 0.35f, 0.75f, 1};
constexpr Color kMachineDark{0.10f, 0.10f, 0.12f, 1};
constexpr Color kMachineTrim{0.98f, 0.80f, 0.15f, 1};
constexpr Color kCartMetal{0.60f, 0.62f, 0.66f, 1};

class Builder {
 public:
  explicit Builder(World& world) : world_(world) {}

  // Position, angles and size are relative to `parent`. Each piece gets a material of its own.
  Object& Piece(Object& parent, const char* name, MeshKind mesh, Color color, Vec3 position,
                Vec3 size, Vec3 euler = Vec3(0)) {
    Object& part = world_.CreateObject(name, &parent);
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(euler);
    part.transform().SetLocalScale(size);
    part.AddComponent<MeshRenderer>(GetMesh(mesh), Material::Create(color));
    return part;
  }

  // An object without a renderer, used as a marker or to group other objects.
  Object& Point(Object& parent, const char* name, Vec3 position) {
    Object& point = world_.CreateObject(name, &parent);
    point.transform().SetLocalPosition(position);
    return point;
  }

  World& world() { return world_; }

 private:
  World& world_;
};

// Child 0: the machine's look. A squat cabinet on wheels with a hopper on top and a barrel
// tilted up at the basket.
void BuildModel(Builder& b, Object& machine) {
  Object& model = b.Point(machine, "Model", Vec3(0));
  b.Piece(model, "Cabinet", MeshKind::Box, kMachineBody, {0, 0.85f, 0}, {1.3f, 1.3f, 1.1f});
  b.Piece(model, "Stripe", MeshKind::Box, kMachineTrim, {0, 1.1f, 0}, {1.32f, 0.12f, 1.12f});
  // Turned upside down, so the wide end of the cone opens upwards.
  b.Piece(model, "Hopper", MeshKind::Cone, kMachineDark, {-0.1f, 1.85f, 0}, {0.9f, 0.7f, 0.9f},
          {180, 0, 0});
  // Turning the upright cylinder by -55 degrees about z tips it towards +x, 35 degrees above the
  // horizontal.
  b.Piece(model, "Barrel", MeshKind::Cylinder, kMachineDark, {0.75f, 1.55f, 0},
          {0.42f, 0.9f, 0.42f}, {0, 0, -55});
  // The 90 degree turn about x lays each wheel on its side, with its axle along z.
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.45f, 0.45f})
      b.Piece(model, "Wheel", MeshKind::Cylinder, kMachineDark, {x, 0.18f, z},
              {0.36f, 0.12f, 0.36f}, {90, 0, 0});
}

// Child 3: the rack, two rows of balls on a tray behind the machine; the front ball (child 0)
// is the one nearest the hopper.
Object& BuildRack(Builder& b, Object& machine) {
  Object& rack = b.Point(machine, "Rack", {-1.1f, 1.62f, 0});
  for (int i = 0; i < kRackBalls; ++i) {
    Object& ball = b.world().Instantiate(BallTemplate(), &rack);
    const int row = i / kRackColumns, column = i % kRackColumns;
    // Columns run away from the machine along -x and the two rows lie at z = -0.24 and 0.24. Ball
    // 7 is row 1, column 1, at (-0.48, 0, 0.24). The 0.5 centres exactly two rows, so it must
    // change if kRackBalls / kRackColumns does.
    ball.transform().SetLocalPosition(
        {-kRackBallSpacing * static_cast<float>(column), 0, (row - 0.5f) * kRackBallSpacing});
    ball.transform().SetLocalScale(Vec3(kRackBallScale));
  }
  // The tray hangs on the model, so the rack's children are balls only. This needs BuildModel to
  // have run first, as child 0 is the model. Its x of -2.3 is the middle of the rack, which runs
  // from -1.1 to -3.5.
  b.Piece(*machine.child(0), "Tray", MeshKind::Box, kCartMetal, {-2.3f, 1.35f, 0},
          {3.0f, 0.08f, 1.1f});
  return rack;
}

}  // namespace

Object& BuildBallMachine(World& world) {
  Builder b(world);
  Object& machine = world.CreateObject("Ball Machine");
  machine.SetTag(std::string(BallMachineController::kTag));
  machine.transform().SetPosition(kMachinePosition);
  BuildModel(b, machine);                         // 0
  b.Point(machine, "Muzzle", {0.55f, 1.35f, 0});  // 1
  b.Point(machine, "Intake", {-0.1f, 2.1f, 0});   // 2
  BuildRack(b, machine);                          // 3
  b.Point(machine, "Exit", {1.15f, 1.95f, 0});    // 4
  machine.AddComponent<BallMachineController>().ball = BallTemplate();
  return machine;
}

}  // namespace rg
