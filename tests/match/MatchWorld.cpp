/*
 * Builds a small match scene for the tests and gives them short ways to play and inspect it. The
 * constructor installs the tuning, the services and the saved progress, then loads a scene whose
 * builder creates the hub, floor, camera, squad, dressings, controller and defenders. That order
 * matters, because the scene's objects may read all of these as they start. Input helpers send one
 * pointer event and run one frame, and the query helpers read the resulting object tree or the
 * recorded analytics.
 */
#include "MatchWorld.h"

#include "content/GameLayers.h"
#include "content/GameSounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "match/GroundController.h"
#include "match/LevelScreens.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "state/ProgressMigration.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

// BuildScene makes one child with an audio source for each of these, named after the sound. It
// sets no sound field on the controller, so the child names are the link between them.
constexpr SoundId kControllerSounds[] = {
    SoundId::Whistle,   SoundId::Swish,      SoundId::BlockThud,
    SoundId::DunkSlam,  SoundId::Collision,  SoundId::WinFanfare,
    SoundId::LoseSting, SoundId::CrowdCheer, SoundId::CrowdGroan};

// The camera is placed relative to this point as well, so moving it keeps the two in step.
constexpr Vec3 kDefenderHome{9, 0, -0.25f};
constexpr float kBodyHeight = 0.98f;
constexpr float kDefenderMass = 60;

// The child is created first and switched off afterwards, so it exists in the active state for a
// moment when its parent is active.
Object& Child(Object& parent, const std::string& name, bool active = true) {
  Object& child = parent.world().CreateObject(name, &parent);
  child.SetActive(active);
  return child;
}

// Hands the same object back so that calls can be nested around Child.
Object& WithMesh(Object& object) {
  object.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), Material::Create(Color{1, 1, 1, 1}));
  return object;
}

// Every variant starts hidden, with its index in its name, so whatever is visible later was
// switched on by the code under test.
std::vector<Ref<Object>> Variants(Object& parent, const std::string& name, int count) {
  std::vector<Ref<Object>> variants;
  for (int i = 0; i < count; ++i)
    variants.emplace_back(&WithMesh(Child(parent, name + " " + std::to_string(i), false)));
  return variants;
}

}  // namespace

// Builds a defender with plain boxes in place of its looks, but with the full set of parts that
// the controller is linked to. The physics body hangs under the ragdoll, and the cosmetics sit
// under the extras. The caller adds the returned root to the controller's list of players.
Object& BuildTestDefender(World& world, int index) {
  Object& root = world.CreateObject("Defender " + std::to_string(index));
  root.SetTag(std::string(PlayerController::kRootTag));
  // The root is hidden before its parts and its controller are added and is still hidden on
  // return. The level shows the chosen defender later, when all the links are in place.
  root.SetActive(false);
  root.transform().SetPosition(kDefenderHome);
  Object& extras = Child(root, "Extras");
  Object& ragdoll = Child(root, "Ragdoll");
  Object& model = Child(root, "Model");
  model.AddComponent<Animator>();

  Object& body = Child(ragdoll, "Body");
  body.transform().SetLocalPosition(Vec3(0, kBodyHeight, 0));
  body.SetLayer(layers::kDefenderBody);
  body.SetTag("Player");
  auto& rb = body.AddComponent<RigidBody>();
  rb.SetMass(kDefenderMass);
  // The body can move along and up but not sideways in z, and it can't tip over.
  rb.SetConstraints(constraints::kFreezePositionZ | constraints::kFreezeRotation);
  body.AddComponent<BoxCollider>(Vec3(0.4f, 1.9f, 0.4f));
  Object& leftFoot = Child(body, "LeftFoot");
  Object& rightFoot = Child(body, "RightFoot");
  Object& upper = Child(body, "UpperBody");
  upper.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
  upper.AddComponent<ConstantForce>().force = PlayerController::kUprightForce;
  Object& hand = Child(upper, "RightHand");
  hand.transform().SetLocalPosition(Vec3(0.3f, 0.2f, 0));

  auto& defender = root.AddComponent<PlayerController>();
  defender.rapper = &model;
  defender.rightHand = &hand;
  defender.leftFoot = &leftFoot;
  defender.rightFoot = &rightFoot;
  defender.CameraFollow = &Child(extras, "Camera Follow");
  defender.allSneakers = Variants(extras, "Sneaker", 6);
  // Each pair needs a left and a right shoe as children, besides the mesh on the pair itself.
  for (auto& sneaker : defender.allSneakers) {
    WithMesh(Child(*sneaker, "Left"));
    WithMesh(Child(*sneaker, "Right"));
  }
  defender.allHats = Variants(extras, "Hat", 11);
  defender.allBags = Variants(extras, "Bag", 11);
  defender.allSleeves = Variants(extras, "Sleeve", 11);
  // One mesh for each of the eleven sleeves above; the two lists have to keep the same length to
  // be indexed together.
  defender.monsterSleeves.assign(11, GetMesh(MeshKind::Cone));
  defender.normalPlayerMesh = &WithMesh(Child(extras, "Body Mesh"));
  defender.feverPlayerMesh = &WithMesh(Child(extras, "Fever Body Mesh", false));
  defender.normalFace = &WithMesh(Child(extras, "Face"));
  defender.feverFace = &WithMesh(Child(extras, "Fever Face", false));
  defender.normalHair = &WithMesh(Child(extras, "Hair"));
  defender.hatHair = &WithMesh(Child(extras, "Hat Hair", false));
  // The function fills the effect's object with a mesh of its own and three more on children.
  defender.feverParticle = Template{"Fever Effect", [](Object& effect) {
                                      WithMesh(effect);
                                      for (int i = 0; i < 3; ++i)
                                        WithMesh(Child(effect, "Part " + std::to_string(i)));
                                    }};
  return root;
}

namespace {

// Sets up the canvas with the hub and its panels. The panel pointer is passed by reference so that
// the match world's own member is filled in here.
Object& BuildHub(World& world, bool gamePlayPanelShown, Object*& gamePlayPanel) {
  Object& canvas = world.CreateObject("Canvas");
  canvas.SetTag("GameCanvas");
  auto& hub = canvas.AddComponent<ButtonHandler>();
  hub.passLevel = false;
  LinkLevelScreens(world, hub, hub);
  Object& panels = Child(canvas, "Panels");
  gamePlayPanel = &Child(panels, "GamePlayPanel", gamePlayPanelShown);
  gamePlayPanel->AddComponent<GamePlayPanelController>();
  hub.gamePlayPanel = gamePlayPanel;
  // These panels start hidden whatever the options say; it is just the game play panel whose first
  // state a test can choose.
  for (auto [field, name] : {std::pair{&hub.startPanel, "StartPanel"},
                             {&hub.gameOverPanel, "GameOverPanel"},
                             {&hub.secondChancePanel, "SecondChancePanel"},
                             {&hub.skipLevelPanel, "SkipLevelPanel"},
                             {&hub.levelCompletedPanel, "LevelCompletedPanel"}})
    *field = &Child(panels, name, false);
  return canvas;
}

}  // namespace

// The building function does nothing, so a spawned object is bare and can be told apart by its
// name alone.
Template NamedTemplate(const std::string& name) {
  return Template{name, [](Object&) {}};
}

// Tuning comes first, then the services, then the stored progress, and the scene is loaded last,
// since its objects look for all of them when they start. A test therefore passes its settings in
// through the options.
MatchWorld::MatchWorld(MatchOptions options) {
  // The tuning values are shared by the whole process, so whatever an earlier test installed is
  // cleared before this test's values go in.
  RemoteVariables::Reset();
  // The parse result is dereferenced at once, so the config must be valid JSON; `{}` keeps the
  // defaults.
  RemoteVariables::Install(*RemoteConfig::Parse(options.config));
  physics = PhysicsWorld::Install(world);
  audio = AudioSystem::Headless();
  world.Provide<AudioSystem>(audio.get());
  world.Provide<Analytics>(&analytics);
  // A first-run store, so that the hub's own start-up changes none of the values set here.
  ProgressStore& progress = Progress(world);
  InitializeProgressStore(progress, RemoteVariables::values().showTutorial, "Collectable", "Point");
  progress.SetInt("Level", options.level);
  // The test's own callback runs after the level is stored, so it can still replace that value or
  // any of the first-run ones.
  if (options.progress) options.progress(progress);
  // The options are captured by copy because the world keeps this builder, and it may run after
  // the constructor's parameter is gone.
  world.RegisterScene(
      {options.sceneIndex, options.sceneName, [this, options](World&) { BuildScene(options); }});
  world.LoadScene(options.sceneIndex);
}

MatchWorld::~MatchWorld() {
  // The loop walks a copy of the list, since destroying a root may change the list itself. It runs
  // in the destructor's body, while the physics, audio and analytics members still exist for
  // objects that use them on their way out.
  for (auto& root : std::vector(world.roots())) root->Destroy();
  RemoteVariables::Reset();
}

// Creates the objects in order of need: the controller is linked to the squad and dressings made
// before it. The test's scene callback comes at the very end and can replace any template list
// filled here.
void MatchWorld::BuildScene(const MatchOptions& options) {
  Object& hubObject = BuildHub(world, options.gamePlayPanelShown, gamePlayPanel);
  hub = hubObject.GetComponent<ButtonHandler>();

  Object& floor = world.CreateObject("Floor");
  floor.SetTag(std::string(GroundController::kTag));
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height of the defender's
  // home.
  floor.transform().SetPosition(Vec3(0, -0.5f, 0));
  floor.AddComponent<BoxCollider>(Vec3(60, 1, 20));
  floor.AddComponent<GroundController>();

  Object& camera = world.CreateObject(std::string(PlayerController::kVirtualCameraName));
  camera.transform().SetPosition(kDefenderHome + Vec3(0, 3, -12));
  camera.AddComponent<VirtualCamera>();

  squad_ = &world.CreateObject("Squad");
  squad_->SetTag("Enemies");
  squad_->AddComponent<EnemiesController>();

  Object& environments = world.CreateObject("Environments");
  // A dressing is chosen by its child index, 0 to 4, so the number and the order of these children
  // matter. They all start hidden.
  for (int i = 0; i < 5; ++i) Child(environments, "Dressing " + std::to_string(i), false);

  Object& controllerObject = world.CreateObject(std::string(GameController::kObjectName));
  controllerObject.SetTag(std::string(GameController::kTag));
  // The sounds are attached before the controller component is added, so it finds them whenever it
  // looks.
  for (SoundId sound : kControllerSounds)
    Child(controllerObject, std::string(SoundName(sound))).AddComponent<AudioSource>().clip = sound;
  auto& controller = controllerObject.AddComponent<GameController>();
  controller_ = &controller;
  controller.enemies = squad_;
  controller.environments = &environments;
  for (int i = 0; i < options.attackerKinds; ++i)
    controller.enemyTypes.push_back(NamedTemplate("Attacker " + std::to_string(i)));
  controller.passerTypes = {NamedTemplate("Passer 0"), NamedTemplate("Passer 1")};
  controller.ballStand = NamedTemplate("Ball Stand");
  controller.BlockText = Template{"Block Text", [](Object& root) {
                                    root.AddComponent<ui::Text>().color = Color{1, 1, 0, 1};
                                  }};
  // These two arrays run in parallel: position c must mean the same category in both, or pick-ups
  // would carry the wrong names.
  std::vector<Template>* pickups[] = {&controller.inGameSneakers, &controller.inGameHats,
                                      &controller.inGameSleeves, &controller.inGameBags};
  const char* categories[] = {"Sneaker", "Hat", "Sleeve", "Bag"};
  // There are always five sneakers. The option sets the number of hats, sleeves and bags, so a
  // test for a missing template has to use one of those.
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < (c == 0 ? 5 : options.pickupsPerCategory); ++i)
      pickups[c]->push_back(
          NamedTemplate("Pickup " + std::string(categories[c]) + " " + std::to_string(i)));
  for (int i = 0; i < options.defenders; ++i)
    controller.players.emplace_back(&BuildTestDefender(world, i));
  if (options.sceneData) options.sceneData(controller);
}

// The frame after the event lets the game react before the next event arrives. Without it, a press
// and a release could fall into the same frame.
void MatchWorld::Press(Vec2 pixel) {
  world.input().PointerDown(pixel);
  Frame();
}

void MatchWorld::Move(Vec2 pixel) {
  world.input().PointerMove(pixel);
  Frame();
}

void MatchWorld::Release(Vec2 pixel) {
  world.input().PointerUp(pixel);
  Frame();
}

void MatchWorld::Frame() {
  world.Step(kFrameSeconds);
}

// Time passes in steps of the same length as Frame uses, so long waits and single frames behave
// alike.
void MatchWorld::Seconds(double seconds) {
  world.Advance(seconds, kFrameSeconds);
}

// Takes three frames and covers the whole distance in one move, with no points in between. A test
// that needs a curved or slow stroke has to call Press, Move and Release itself.
void MatchWorld::Swipe(Vec2 from, Vec2 to) {
  Press(from);
  Move(to);
  Release(to);
}

GameController& MatchWorld::controller() const {
  return *controller_;
}

// Follows the controller's current player, so one must have been chosen; tests run a frame before
// they ask.
PlayerController& MatchWorld::defender() const {
  return *controller_->player->GetComponent<PlayerController>();
}

Object& MatchWorld::squad() const {
  return *squad_;
}

// The names come in child order, which the boss test relies on, and they are copies that stay
// valid after the world is gone.
std::vector<std::string> MatchWorld::SquadNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < squad_->childCount(); ++i) names.push_back(squad_->child(i)->name());
  return names;
}

// Searching backwards from position 0 can match at the very start alone, so this is a prefix test:
// "Pickup" finds "Pickup Hat 3". Roots already marked for destruction are skipped, and children
// are not searched.
std::vector<Object*> MatchWorld::RootsNamed(const std::string& prefix) const {
  std::vector<Object*> found;
  for (const auto& root : world.roots())
    if (!root->IsDestroyPending() && root->name().rfind(prefix, 0) == 0)
      found.push_back(root.get());
  return found;
}

// Lists the reasons in the order the failures were recorded. A failure without that parameter is
// passed over, so the list can be shorter than the number of failures.
std::vector<std::string> MatchWorld::FailReasons() const {
  std::vector<std::string> reasons;
  for (const auto& event : analytics.recorded())
    if (event.kind == EventKind::LevelFailed)
      if (const std::string* reason = event.Parameter("Fail Reason")) reasons.push_back(*reason);
  return reasons;
}

}  // namespace rg
