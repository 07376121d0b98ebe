// The main camera's see-through scenery: pieces on the see-through layer between the camera and
// the defender take their see-through partners and get their solid looks back once out of the way.
#include <gtest/gtest.h>

#include <memory>

#include "content/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "opponents/MakeTransparent.h"

namespace rg {
namespace {

using MaterialRef = std::shared_ptr<Material>;

constexpr Color kWood{0.6f, 0.4f, 0.2f, 1};
constexpr Color kGlass{0.6f, 0.4f, 0.2f, 0.25f};
constexpr Color kPaint{0.9f, 0.1f, 0.1f, 1};
constexpr Vec3 kInTheWay{0, 1, 5};
constexpr Vec3 kAside{6, 1, 5};

// A camera at the origin looking at a defender 10 m ahead along z.
class SeeThroughTest : public ::testing::Test {
 protected:
  SeeThroughTest() {
    Object& cameraObject = world.CreateObject("Main Camera");
    view = &cameraObject.AddComponent<MakeTransparent>();
    view->opaqueMaterials = {wood};
    view->transparentMaterials = {glass};
    defender = &world.CreateObject("Defender");
    defender->transform().SetPosition({0, 1, 10});
  }

  Object& Occluder(Vec3 at, std::vector<MaterialRef> materials, int layer = layers::kSeeThrough) {
    Object& piece = world.CreateObject("Board");
    piece.SetLayer(layer);
    piece.transform().SetPosition(at);
    piece.AddComponent<BoxCollider>(Vec3(2, 2, 0.3f));
    piece.AddComponent<MeshRenderer>().SetMaterials(std::move(materials));
    return piece;
  }

  static const std::vector<MaterialRef>& Looks(Object& piece) {
    return piece.GetComponent<MeshRenderer>()->materials();
  }

  void PhysicsStep() { world.StepFrames(1, 0.02f); }
  // The pieces take their place in the simulation, then the defender comes on.
  void RegisterDefender() {
    PhysicsStep();
    view->SetPlayer(*defender);
    PhysicsStep();
  }
  // A moved piece is where the rays see it from the step after the move.
  void MoveAside(Object& piece) {
    piece.transform().SetPosition(kAside);
    PhysicsStep();
    PhysicsStep();
  }

  World world;
  std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
  MaterialRef wood = Material::Create(kWood);
  MaterialRef glass = Material::Create(kGlass, true);
  MakeTransparent* view = nullptr;
  Object* defender = nullptr;
};

TEST_F(SeeThroughTest, APieceInTheWayTurnsSeeThroughAndSolidAgainOnceOutOfIt) {
  auto paint = Material::Create(kPaint);
  Object& board = Occluder(kInTheWay, {wood, paint});
  Object& wall = Occluder(kInTheWay + Vec3(0, 0, 1), {wood}, layers::kDefault);
  PhysicsStep();
  EXPECT_EQ(Looks(board)[0], wood) << "nothing happens before the defender registers";

  view->SetPlayer(*defender);
  PhysicsStep();
  EXPECT_EQ(Looks(board)[0], glass);
  EXPECT_EQ(Looks(board)[1], paint) << "a colour with no partner stays";
  EXPECT_EQ(Looks(wall)[0], wood) << "scenery off the see-through layer is left alone";
  ASSERT_EQ(view->AlreadyTransparent.size(), 1u);
  PhysicsStep();
  EXPECT_EQ(view->AlreadyTransparent.size(), 1u) << "listed once however long it stays";

  // Solid again in the very step it is no longer hit.
  board.transform().SetPosition(kAside);
  for (int step = 0; step < 3 && !view->ObjectsBetweenCamera.empty(); ++step) {
    EXPECT_EQ(Looks(board)[0], glass);
    PhysicsStep();
  }
  EXPECT_EQ(Looks(board)[0], wood);
  EXPECT_EQ(Looks(board)[1], paint);
  EXPECT_TRUE(view->AlreadyTransparent.empty());
  EXPECT_TRUE(view->ObjectsBetweenCamera.empty());
}

// The rays go both ways: the camera inside a piece still finds it.
TEST_F(SeeThroughTest, APieceAroundTheCameraIsFoundToo) {
  Object& canopy = Occluder({0, 0, 0}, {wood});
  RegisterDefender();
  EXPECT_EQ(Looks(canopy)[0], glass);
}

// Several pieces leaving at once are all restored, however the list is walked.
TEST_F(SeeThroughTest, EveryPieceLeavingInOneStepIsRestored) {
  std::vector<Object*> boards;
  for (int i = 0; i < 3; ++i) boards.push_back(&Occluder(kInTheWay + Vec3(0, 0, i), {wood}));
  RegisterDefender();
  ASSERT_EQ(view->AlreadyTransparent.size(), 3u);
  for (Object* board : boards) board->transform().SetPosition(kAside);
  PhysicsStep();
  PhysicsStep();
  for (Object* board : boards) EXPECT_EQ(Looks(*board)[0], wood);
  EXPECT_TRUE(view->AlreadyTransparent.empty());
}

TEST_F(SeeThroughTest, PartnersAreTakenOnlyFromPairsBothListsHold) {
  auto darkWood = Material::Create(kWood);  // the same colour: the later entry's partner wins
  auto smoked = Material::Create(kGlass, true);
  auto paint = Material::Create(kPaint);
  view->opaqueMaterials = {wood, darkWood, paint};  // paint has no partner at all
  view->transparentMaterials = {glass, smoked};
  Object& board = Occluder(kInTheWay, {wood, paint});
  RegisterDefender();
  EXPECT_EQ(Looks(board)[0], smoked);
  EXPECT_EQ(Looks(board)[1], paint);
  MoveAside(board);
  EXPECT_EQ(Looks(board)[0], darkWood);
  EXPECT_TRUE(view->AlreadyTransparent.empty());
}

TEST_F(SeeThroughTest, APieceDestroyedWhileSeeThroughLeavesTheList) {
  Object& board = Occluder(kInTheWay, {wood});
  RegisterDefender();
  ASSERT_EQ(view->AlreadyTransparent.size(), 1u);
  board.Destroy();
  PhysicsStep();
  PhysicsStep();
  EXPECT_TRUE(view->AlreadyTransparent.empty());
}

}  // namespace
}  // namespace rg
