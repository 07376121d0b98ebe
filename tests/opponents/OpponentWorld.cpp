/*
 * Sets up the level that the opponents' tests play in and feeds made-up touches to it. The
 * constructor installs the remote settings, then the physics, and only then creates the
 * controller, defender, squad and surroundings in one creation batch. A test then moves time on by
 * whole frames and hands contacts from TouchBy straight to an opponent's handler, with no
 * collision needed. The remote settings belong to no single world, so they are reset at both ends
 * of a level's life.
 */
#include "OpponentWorld.h"

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "state/ProgressKeys.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// Far from the court, so that nothing touches the defender unless a test says so.
constexpr Vec3 kDefenderHome{-30, 1, -0.25f};

Object& Part(World& world, const char* name, Object& parent) {
  return world.CreateObject(name, &parent);
}

void MakeDefenderPart(Object& part, Vec3 size) {
  part.SetLayer(layers::kDefenderBody);
  part.SetTag("Player");
  part.AddComponent<BoxCollider>(size);
}

PlayerController& BuildDefender(World& world) {
  Object& root = world.CreateObject("Defender");
  root.SetTag("Basketball Player Root");
  auto& defender = root.AddComponent<PlayerController>();
  Part(world, "Extras", root);
  Object& ragdoll = Part(world, "Ragdoll", root);
  Object& body = Part(world, "Body", ragdoll);
  body.transform().SetPosition(kDefenderHome);
  MakeDefenderPart(body, {0.5f, 1.6f, 0.4f});
  auto& rb = body.AddComponent<RigidBody>();
  rb.SetMass(60);
  // Kinematic, so gravity and forces leave the body at its home; a test that wants a real jump has
  // to switch this off first.
  rb.SetKinematic(true);
  Part(world, "Leg", body);
  Part(world, "Arm", body);
  Part(world, "UpperBody", body).AddComponent<ConstantForce>();
  Object& hand = Part(world, "RightHand", body);
  hand.transform().SetLocalPosition({0.4f, 0.6f, 0});
  MakeDefenderPart(hand, Vec3(0.15f));
  defender.rightHand = &hand;
  Part(world, "Model", root).AddComponent<Animator>();
  return defender;
}

// What the level controller expects around it: its nine sounds, the five arena dressings and
// the follow camera. Level 1 places no collectable.
void BuildLevelSurroundings(World& world, GameController& level) {
  for (int i = 0; i < 9; ++i)
    world.CreateObject("Sound", &level.object()).AddComponent<AudioSource>();
  Object& dressings = world.CreateObject("Environments");
  for (int i = 0; i < 5; ++i) world.CreateObject("Dressing", &dressings).SetActive(false);
  level.environments = &dressings;
  world.CreateObject(std::string(PlayerController::kVirtualCameraName))
      .AddComponent<VirtualCamera>();
  Progress(world).SetInt(keys::kLevel, 1);
}

}  // namespace

OpponentWorld::OpponentWorld(const std::string& config) {
  // Clears what an earlier level installed, so a config that names only some keys is not mixed
  // with old values.
  RemoteVariables::Reset();
  RemoteVariables::Install(*RemoteConfig::Parse(config));
  physics = PhysicsWorld::Install(world);
  Build([&] {
    Object& controller = world.CreateObject("Game Controller");
    controller.SetTag("GameController");
    level_ = &controller.AddComponent<GameController>();
    defender_ = &BuildDefender(world);
    Object& squad = world.CreateObject("Enemies");
    squad.SetTag("Enemies");
    squad_ = &squad.AddComponent<EnemiesController>();
    BuildLevelSurroundings(world, *level_);
    level_->players = {&defender_->object()};
    level_->enemies = &squad;
  });
}

OpponentWorld::~OpponentWorld() {
  RemoteVariables::Reset();
}

void OpponentWorld::Seconds(double seconds) {
  // Adding 0.5 before the cast rounds to the nearest frame: 0.2 s gives 10 frames, and less than
  // half a frame gives none.
  const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

Object& OpponentWorld::defenderBody() const {
  return *defender_->body();
}

Object& OpponentWorld::defenderHand() const {
  return *defender_->rightHand;
}

// Layer and tag come from the touching part, but otherBody is the torso even for a hand, because
// the hand has no rigid body of its own.
Contact OpponentWorld::TouchBy(Object& part) const {
  Contact contact;
  contact.other = &part;
  contact.otherBody = &defenderBody();
  contact.otherRoot = &defender_->object();
  contact.otherLayer = part.layer();
  contact.otherTag = part.tag();
  return contact;
}

}  // namespace rg
