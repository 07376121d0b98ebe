/*
 * Runs one level from its population to the player's swipes. On creation it reads the saved level,
 * seeds the random source with it and spawns the squad that fits the scene; on start it picks the
 * defender, clears the level's flags and counters and binds the sounds. From then on a press, hold
 * and release draw a two-point line, and the release turns it into the defender's jump direction.
 * Seeding has to come before the first random draw, or a replayed level would differ. Missing
 * scene data is mostly logged and skipped, so the level goes on without it.
 */
#include "match/GameController.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SwipeLine.h"
#include "match/LevelHud.h"
#include "match/LevelKind.h"
#include "match/LevelScreens.h"
#include "match/LevelSliderController.h"
#include "match/PlayerController.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

// The upper bound is excluded, so a level draws 5, 6 or 7 attackers.
constexpr int kFewestAttackers = 5;
constexpr int kMostAttackersExclusive = 8;
constexpr int kBossGroupSize = 3;  // a boss and the two templates of its supporting attackers
constexpr int kSupportingAttackers = 4;
constexpr int kFifthLevelSteps = 12;

constexpr Vec3 kPasserPosition{11.25f, 0.09799f, 5.7f};
constexpr Vec3 kPasserEuler{0, 225, 0};
constexpr Vec3 kBallStandPosition{3.42f, 0.11f, -1.44f};
constexpr float kBallStandScale = 0.65f;

constexpr float kLineWidthPixels = 50;
constexpr float kLineTailShare = 0.35f;  // the line's width where the press began
constexpr Color kLineColor{1, 0, 0, 1};

// The recording pointer sits below-left of the finger so that it does not hide the touch.
constexpr Vec3 kRecordingPointerOffset{-10, -60, 0};

}  // namespace

void GameController::Describe(Inspector& inspector) {
  inspector.Field("players", players);
  inspector.Field("isGameStarted", isGameStarted);
  inspector.Field("isLevelCompleted", isLevelCompleted);
  inspector.Field("isGameOver", isGameOver);
  inspector.Field("canDraw", canDraw);
  inspector.Field("faulGiven", faulGiven);
  inspector.Field("FaulCount", FaulCount);
  inspector.Field("BlockCount", BlockCount);
  inspector.Field("BasketCount", BasketCount);
  inspector.Field("heartCount", heartCount);
  inspector.Field("player", player);
  inspector.Field("enemies", enemies);
  inspector.Field("environments", environments);
  inspector.Field("levelSlider", levelSlider);
  inspector.Field("level", level);
  inspector.Field("enemyCount", enemyCount);
  inspector.Field("secondChanceUsed", secondChanceUsed);
  inspector.Field("isRecording", isRecording);
  inspector.Field("isBoss", isBoss);
  inspector.Field("isTutorial", isTutorial);
  inspector.Field("drawFinished", drawFinished);
  inspector.Field("mousePos", mousePos);
  if (line) inspector.Field("line", line->points);
  // The operations without arguments share this loop. The lambda copies the member pointer,
  // because it is called long after the loop variable is gone.
  for (auto [name, action] :
       std::initializer_list<std::pair<const char*, void (GameController::*)()>>{
           {"SetLevel", &GameController::SetLevel},
           {"SetLine", &GameController::SetLine},
           {"Block", &GameController::Block},
           {"Basket", &GameController::Basket},
           {"Faul", &GameController::Faul},
           {"StartAgain", &GameController::StartAgain},
           {"LevelCompleted", &GameController::LevelCompleted},
           {"BonusLevelCompleted", &GameController::BonusLevelCompleted},
           {"HandleInGameItemsCollectableArray",
            &GameController::HandleInGameItemsCollectableArray},
           {"IncreaseInGameItemIndex", &GameController::IncreaseInGameItemIndex},
           {"SelectTarvixInGameItem", &GameController::SelectTarvixInGameItem},
       })
    inspector.Operation(name, [this, action = action] { (this->*action)(); });
  // Operations with arguments fall back to a default when the caller leaves one out, here the
  // first defender.
  inspector.Operation("SelectPlayer", [this](const Json& args) {
    SelectPlayer(args.value("selection", 0));
    return Json();
  });
  inspector.Operation("HandleTarvixSetLevel", [this](const Json& args) {
    HandleTarvixSetLevel(args.value("buildIndex", 0));
    return Json();
  });
  inspector.Operation("GameOver", [this](const Json& args) {
    GameOver(args.value("failReason", std::string("Faul")));
    return Json();
  });
  inspector.Operation("CurrentInGameItemInUse", [this](const Json& args) {
    return Json(CurrentInGameItemInUse(args.value("currentIndex", 0)));
  });
  inspector.Operation("InstantiateInGameItem", [this](const Json& args) {
    InstantiateInGameItem(args.value("currentIndex", 0));
    return Json();
  });
}

// ---- Creation: the level and its squad ----

void GameController::OnCreate() {
  level = Progress(world()).GetInt(keys::kLevel);
  // Every random choice of the level's population repeats when the same level is played again.
  world().random().Seed(static_cast<uint64_t>(static_cast<int64_t>(level)));
  isTutorial = world().activeSceneName() == LevelKindName(LevelKind::Tutorial);
  // This is the first draw after seeding, and it is made for all levels, even those that spawn a
  // fixed squad. Moving or skipping it would shift the later draws and change the population of
  // existing levels.
  enemyCount = world().random().Range(kFewestAttackers, kMostAttackersExclusive);
  SetLevel();
}

void GameController::SetLevel() {
  if (isTutorial) {
    // In a tutorial scene with another index no attackers are spawned here, but the dressing is
    // still shown.
    if (world().activeSceneIndex() == kTutorialSceneIndex)
      SpawnAttackers(RemoteVariables::values().tutorialPlayerCount);
  } else {
    HandleTarvixSetLevel(LevelOrderSlot(level));
  }
  ShowDressing();
}

void GameController::HandleTarvixSetLevel(int buildIndex) {
  // The kind is resolved exactly as the hub resolves it when it picks the scene: any level of
  // this slot past the first cycle names it, and is never a tutorial level.
  const int levelOfSlot = buildIndex + 1 + totalLevelCount;
  // With a totalLevelCount of 5, slot 2 becomes level 8, and (8 - 1) % 5 is 2 again.
  SpawnLevelKind(ResolveLevelKind(levelOfSlot, RemoteVariables::values()));
}

void GameController::SpawnLevelKind(LevelKind kind) {
  // Each kind is spawned only in the scene built for it.
  if (world().activeSceneIndex() != SceneIndexOf(kind)) return;
  switch (kind) {
    case LevelKind::AlleyOop:
      // The passer takes its random draw before the attackers; swapping the two calls would give
      // the same level another squad.
      SpawnPasser();
      SpawnAttackers(enemyCount);
      break;
    case LevelKind::Normal:
    case LevelKind::Tramboline:
      SpawnAttackers(enemyCount);
      break;
    case LevelKind::Boss:
      SpawnBossLevel();
      break;
    case LevelKind::BallMachine:  // the machine of that scene plays the level
    case LevelKind::Tutorial:
      break;
  }
}

void GameController::SpawnAttackers(int count) {
  // An empty list must stop here, since there would be no index to draw from.
  if (enemyTypes.empty()) {
    Log::Error("Game Controller has no attacker templates (enemyTypes)");
    return;
  }
  const int kinds = static_cast<int>(enemyTypes.size());
  // Templates are drawn independently, so the same one can come up several times in a squad.
  for (int i = 0; i < count; ++i) SpawnUnderSquad(enemyTypes[world().random().Range(0, kinds)]);
}

void GameController::SpawnPasser() {
  if (passerTypes.empty()) {
    Log::Error("Game Controller has no passer templates (passerTypes)");
    return;
  }
  const int kinds = static_cast<int>(passerTypes.size());
  // The passer is placed in the world by itself, not under the squad object, so it is not among
  // the squad's children.
  world().Instantiate(passerTypes[world().random().Range(0, kinds)], kPasserPosition,
                      EulerToQuat(kPasserEuler));
}

void GameController::SpawnBossLevel() {
  const int beaten = Progress(world()).GetInt(keys::kCurrentBossIndex);
  if (RemoteVariables::values().useSingleBoss) {
    if (static_cast<int>(singleBosses.size()) < bossCount) {
      Log::Error("Game Controller needs 30 single-boss templates (singleBosses)");
      return;
    }
    Object& stand = world().Instantiate(ballStand, kBallStandPosition, Quat(1, 0, 0, 0));
    stand.transform().SetLocalScale(Vec3(kBallStandScale));
    // The bosses repeat once all are beaten: with 30 of them, a counter of 31 picks index 1.
    SpawnUnderSquad(singleBosses[NonNegativeModulo(beaten, bossCount)]);
    return;
  }
  if (static_cast<int>(enemyTypes.size()) < bossCount * kBossGroupSize) {
    Log::Error("Game Controller needs 30 boss groups of three templates (enemyTypes)");
    return;
  }
  // The boss below is created without SpawnUnderSquad and parented at the end, so the squad object
  // has to be checked before anything is spawned.
  if (!enemies) {
    Log::Error("Game Controller has no squad object (enemies)");
    return;
  }
  // Groups lie three apart in the list. With 30 bosses, a counter of 31 gives 93 modulo 90 = 3,
  // the first template of the second group.
  const int group = NonNegativeModulo(beaten * kBossGroupSize, bossCount * kBossGroupSize);
  // The boss joins the squad last, so that it plays after its four supporting attackers.
  Object& boss = world().Instantiate(enemyTypes[group]);
  // The draw yields 0 or 1, so a supporter comes from one of the two templates that follow the
  // boss in its group.
  for (int i = 0; i < kSupportingAttackers; ++i)
    SpawnUnderSquad(enemyTypes[group + 1 + world().random().Range(0, 2)]);
  boss.SetParent(enemies.get());
}

Object* GameController::SpawnUnderSquad(const Template& recipe) {
  if (!enemies) {
    Log::Error("Game Controller has no squad object (enemies)");
    return nullptr;
  }
  return &world().Instantiate(recipe, enemies.get());
}

void GameController::ShowDressing() {
  if (!environments) {
    Log::Error("Game Controller has no arena dressings (environments)");
    return;
  }
  // This switches one dressing on and none off, so the others keep the state the scene gave them.
  // An index without a child changes nothing.
  if (Object* dressing = environments->child(DressingIndex(level))) dressing->SetActive(true);
}

int GameController::LevelOrderSlot(int level) {
  // The tutorial switch is fixed to false here, whatever the remote value says.
  return LevelSlotFor(level, /*showTutorial=*/false).slot;
}

int GameController::DressingIndex(int level) {
  // The dressing changes once per cycle of levels. With a totalLevelCount of 5, levels 1 to 5 use
  // dressing 0, levels 6 to 10 use 1, and level 26 is back at 0. Level 0 also gets 0, because -1 /
  // 5 rounds towards zero.
  return NonNegativeModulo((level - 1) / totalLevelCount, totalLevelCount);
}

int GameController::ProgressSteps(int level, int enemyCount) {
  // With a totalLevelCount of 5, levels 5 and 10 fill the slider in 12 steps, while level 7 takes
  // as many as its drawn attacker count.
  return NonNegativeModulo(level, totalLevelCount) == 0 ? kFifthLevelSteps : enemyCount;
}

// ---- Start: the defender and a fresh level ----

void GameController::OnStart() {
  SelectPlayer(SelectedItem(Progress(world()), keys::kPlayers));
  if (!isBoss && !isTutorial) HandleInGameItemsCollectableArray();
  SetLine();
  ResetLevelState();
  BindSounds();
  FaulCount = 0;
  BlockCount = 0;
  BasketCount = 0;
  if (levelSlider) {
    // The attacker count was drawn in OnCreate, so the slider's range can be set from it here.
    levelSlider->maxValue = static_cast<float>(ProgressSteps(level, enemyCount));
    levelSlider->value = 0;
  }
  if (isRecording) HideRecordingPointer();
}

// Clears the flags of one attempt. isGameStarted and the three counters are not touched; OnStart
// sets the counters to zero itself.
void GameController::ResetLevelState() {
  isLevelCompleted = false;
  isGameOver = false;
  canDraw = true;
  faulGiven = false;
  secondChanceUsed = false;
}

void GameController::SelectPlayer(int selection) {
  if (players.empty()) {
    Log::Error("Game Controller has no defender bodies (players)");
    return;
  }
  // A damaged saved selection still shows a defender: the first one.
  if (selection < 0 || selection >= static_cast<int>(players.size())) selection = 0;
  // All bodies are hidden first, so that one at most is visible afterwards. If the chosen entry
  // turns out to be empty, none is shown and player keeps its earlier value.
  for (auto& body : players)
    if (body) body->SetActive(false);
  Object* chosen = players[static_cast<size_t>(selection)].get();
  if (!chosen) {
    Log::Error("Game Controller's defender body " + std::to_string(selection) + " is missing");
    return;
  }
  chosen->SetActive(true);
  player = chosen;
  // In the tutorial the defender's body may move along y alone: rotation and the other two axes
  // are frozen.
  if (isTutorial)
    if (PlayerController* defender = playerController())
      if (RigidBody* body = defender->bodyRigidBody())
        body->SetConstraints(constraints::kFreezeRotation | constraints::kFreezePositionX |
                             constraints::kFreezePositionZ);
}

void GameController::BindSounds() {
  // The order here must match the order of this object's children: child 0 carries the foul sound,
  // child 8 the disappointed one.
  Ref<AudioSource>* sounds[] = {&FaulSound, &BasketSound,    &BlockSound,
                                &DunkSound, &CollideSound,   &WinSound,
                                &LoseSound, &CelebrateSound, &DisappointSound};
  for (int i = 0; i < static_cast<int>(std::size(sounds)); ++i) {
    Object* child = object().child(i);
    *sounds[i] = child ? child->GetComponent<AudioSource>() : nullptr;
    // A missing sound is reported but stays null, which Play tolerates.
    if (!*sounds[i]) Log::Error("Game Controller child " + std::to_string(i) + " has no sound");
  }
}

void GameController::SetLine() {
  // Destroying the old line's object discards its points, so callers must read them before they
  // call SetLine. The new line starts without points, which OnFrame takes to mean that no swipe is
  // under way.
  if (line) line->object().Destroy();
  Object& lineObject = world().CreateObject("Line", &object());
  auto& swipe = lineObject.AddComponent<SwipeLine>();
  swipe.texture = texture;
  swipe.widthPixels = kLineWidthPixels;
  swipe.type = SwipeLine::Type::Discrete;
  swipe.textureScale = 1;
  swipe.taper = kLineTailShare;
  swipe.roundCaps = true;
  swipe.color = kLineColor;
  line = &swipe;
}

PlayerController* GameController::playerController() const {
  // Looked up afresh on each call, because SelectPlayer can put another body in place.
  return player ? player->GetComponent<PlayerController>() : nullptr;
}

// ---- Every frame: the swipe ----

void GameController::OnFrame() {
  const Input& input = world().input();
  // The pointer is converted to this object's local space, the space of the line, which is created
  // as its child.
  mousePos = transform().InverseTransformPoint(Vec3(input.pointerPosition(), 0));
  if (isRecording)
    if (Object* pointer = RecordingPointer())
      pointer->transform().SetPosition(Vec3(input.pointerPosition(), 0) + kRecordingPointerOffset);
  // A press taken by a button (pause, fever) is not a swipe.
  const bool gamePress = input.pointerPressed() && !input.pressConsumedByUi();
  // The press that starts the game is not used up here: outside the tutorial it goes on to begin
  // the first swipe below.
  if (!isGameStarted && gamePress) {
    LevelScreens* screens = Screens();
    if (screens && screens->GamePlayShown()) isGameStarted = true;
  }
  // This comes after the start check, so a tutorial still becomes started although its swipes are
  // not handled here.
  if (!canDraw || isLevelCompleted || isGameOver || !isGameStarted || isTutorial) return;
  // Hold and release need a line of two points, which PressLine makes. A press taken by a button
  // makes none, so letting go of the button launches nothing.
  if (gamePress)
    PressLine();
  else if (line && line->points.size() >= 2 && input.pointerHeld())
    HoldLine();
  else if (line && line->points.size() >= 2 && input.pointerReleased())
    ReleaseLine();
}

void GameController::PressLine() {
  // A release swallowed while the level was paused leaves a finished line behind; the new
  // swipe must not launch along it.
  if (!line || line->points.size() >= 2) SetLine();
  line->points.emplace_back(mousePos.x, mousePos.y);
  // A placeholder that brings the line to the two points hold and release ask for; HoldLine
  // overwrites it with the pointer's position.
  if (line->points.size() == 1) line->points.emplace_back(0, 0);
  if (isRecording)
    if (Object* pointer = RecordingPointer()) pointer->SetActive(true);
}

void GameController::HoldLine() {
  line->points.back() = Vec2(mousePos.x, mousePos.y);
}

void GameController::ReleaseLine() {
  // The direction is taken before SetLine below throws the points away.
  const Vec3 direction = LaunchDirection(line->points[0], line->points[1]);
  if (PlayerController* defender = playerController()) defender->Jump(direction);
  SetLine();
  drawFinished = true;
  if (isRecording) HideRecordingPointer();
}

Vec3 GameController::LaunchDirection(Vec2 p0, Vec2 p1) {
  // The horizontal part is mirrored and the vertical part is not: a swipe from (100, 100) to (40,
  // 180) gives (60, 80, 0), normalized to (0.6, 0.8, 0). A tap without movement has zero length,
  // which a plain normalize would divide by.
  return SafeNormalize(Vec3(p0.x - p1.x, p1.y - p0.y, 0));
}

Object* GameController::RecordingPointer() const {
  // Asks for the screens directly, because Screens() may set its logged flag and cannot be called
  // from a const method. A missing pointer therefore goes unreported.
  LevelScreens* screens = FindLevelScreens(world());
  return screens ? screens->RecordingPointer() : nullptr;
}

void GameController::HideRecordingPointer() {
  if (Object* pointer = RecordingPointer()) pointer->SetActive(false);
}

// ---- The screens over the level ----

LevelScreens* GameController::Screens() {
  LevelScreens* screens = FindLevelScreens(world());
  // Logged once, since presses before the start can come here many times.
  if (!screens && !screensMissingLogged_) {
    Log::Error("Game Controller finds no screens linked to the level (ButtonHandler)");
    screensMissingLogged_ = true;
  }
  return screens;
}

LevelHud* GameController::Hud() {
  LevelScreens* screens = Screens();
  LevelHud* hud = screens ? screens->Hud() : nullptr;
  // Reported only if the screens exist; otherwise Screens() has already logged the cause.
  if (screens && !hud && !hudMissingLogged_) {
    Log::Error("Game Controller finds no gameplay panel counters (GamePlayPanelController)");
    hudMissingLogged_ = true;
  }
  return hud;
}

void GameController::Play(const Ref<AudioSource>& sound) {
  if (sound) sound->Play();
}

}  // namespace rg
