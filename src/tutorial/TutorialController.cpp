#include "tutorial/TutorialController.h"

#include "engine/camera/CameraNoise.h"
#include "engine/core/Find.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SwipeLine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/GameController.h"
#include "match/LevelScreens.h"
#include "match/PlayerController.h"

namespace rg {
namespace {

// The recording pointer sits below-left of the finger so that it does not hide the touch.
constexpr Vec3 kRecordingPointerOffset{-10, -60, 0};
constexpr Vec3 kStraightUp{0, 1, 0};
constexpr int kVerticalOnly =
    constraints::kFreezeRotation | constraints::kFreezePositionX | constraints::kFreezePositionZ;

// The gameplay panel's piece that holds the overlay and the prompt.
Object* TutorialHolder(const World& world) {
  LevelScreens* screens = FindLevelScreens(world);
  return screens ? screens->TutorialHolder() : nullptr;
}

// Lines are drawn only while the prompt has stopped game time.
bool TimeStopped(const World& world) {
  // Compared with exactly zero: a game that is slowed but still moving does not count as stopped.
  return world.time().timeScale == 0;
}

}  // namespace

// Besides the state, this exposes the marker handlers by name, so a caller of the inspector can
// play the pointer events without a pointer.
void TutorialController::Describe(Inspector& inspector) {
  inspector.Field("gameController", gameController);
  inspector.Field("isMouseOnStart", isMouseOnStart);
  inspector.Field("isMouseOnEnd", isMouseOnEnd);
  inspector.Field("endPressed", endPressed);
  inspector.Field("tutorialRunning", static_cast<bool>(tutorialRoutine.lock()));
  inspector.Field("shakeRunning", static_cast<bool>(shakeRoutine.lock()));
  inspector.Operation("StartDrawing", [this] { StartDrawing(); });
  inspector.Operation("EndButtonEnter", [this] { EndButtonEnter(); });
  inspector.Operation("EndButtonExit", [this] { EndButtonExit(); });
  inspector.Operation("JumpOnUp", [this] { JumpOnUp(); });
  inspector.Operation("DrawNotCompleted", [this] { DrawNotCompleted(); });
  inspector.Operation("DrawCompleted", [this] { DrawCompleted(); });
}

void TutorialController::OnStart() {
  // Found once by tag; if there is none, OnFrame returns at once in every frame.
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
  ClearFlags();
}

// ---- The markers' pointer events ----

void TutorialController::StartDrawing() {
  // Once a correct line has set the prompt closing, a tap on the marker starts nothing: it must
  // not keep the prompt up over a running game.
  if (tutorialRoutine.lock()) return;
  isMouseOnStart = true;
  SetMarkerSprite(kStartMarkerChild, drawStarted);
  SetWaitingLook(false);
}

void TutorialController::EndButtonEnter() {
  // An entry without a line started on the start marker does not count.
  if (!isMouseOnStart) return;
  isMouseOnEnd = true;
  SetMarkerSprite(kEndMarkerChild, drawStarted);
}

void TutorialController::EndButtonExit() {
  StartRoutine(ForgetEndAfterFrame());
}

// A release on the end marker is reported in the same frame as the pointer leaving it; waiting
// for the frame's end lets the release count as reaching the end.
Routine TutorialController::ForgetEndAfterFrame() {
  co_await EndOfFrame();
  // Nothing to undo if ReleaseLine has already cleared the flags this frame, or if JumpOnUp marked
  // a release. Without this test a finished marker would fall back to its not-started sprite. What
  // remains is a pointer that slid off with the line still held, and it has to enter the marker
  // again to count.
  if (!isMouseOnStart || endPressed) co_return;
  isMouseOnEnd = false;
  SetMarkerSprite(kEndMarkerChild, drawNotStarted);
}

void TutorialController::JumpOnUp() {
  // ReleaseLine does not look at this flag; its one use is to stop ForgetEndAfterFrame from
  // dropping isMouseOnEnd.
  endPressed = true;
}

// ---- The prompt's looks ----

// The prompt waits for a line again: a closing still pending from the last one is called off.
void TutorialController::DrawNotCompleted() {
  StopRoutine(tutorialRoutine);
  SetMarkerSprites(drawNotStarted, drawNotStarted);
  SetWaitingLook(true);
  ClearFlags();
}

void TutorialController::DrawCompleted() {
  SetMarkerSprites(drawFinished, drawFinished);
  ClearFlags();
  // The handle is kept so that StartDrawing can stop the close.
  tutorialRoutine = StartRoutine(DeactiveTutorial());
}

bool TutorialController::ShowDrawHint(Object& holder) {
  Object* image = holder.child(kOverlayChild);
  Object* prompt = holder.child(kPromptChild);
  if (!image || !prompt) return false;
  image->SetActive(true);
  prompt->SetActive(true);
  if (auto* picture = image->GetComponent<ui::Image>()) picture->color = Color{1, 1, 1, 1};
  if (auto* tutorial = prompt->GetComponent<TutorialController>()) tutorial->DrawNotCompleted();
  if (auto* rect = prompt->GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  holder.world().time().timeScale = 0;
  return true;
}

bool TutorialController::IsShown(const Object& holder) {
  const Object* prompt = holder.child(kPromptChild);
  return prompt && prompt->activeSelf();
}

Routine TutorialController::DeactiveTutorial() {
  co_await WaitSeconds(kCloseSeconds);
  if (Object* holder = TutorialHolder(world())) {
    for (int child : {kOverlayChild, kPromptChild})
      if (Object* piece = holder->child(child)) piece->SetActive(false);
  } else {
    Log::Error("Tutorial Prompt finds no gameplay panel to close");
  }
  tutorialRoutine.Reset();
}

// A wrong line leaves game time stopped, hence the wait in real time. The gains end at zero rather
// than at their earlier values.
Routine TutorialController::ShakeCamera() {
  SetShakeGains(kShakeGain);
  Vibrate();
  co_await WaitRealSeconds(kShakeSeconds);
  SetShakeGains(0);
}

void TutorialController::SetMarkerSprites(const ui::SpriteRef& start, const ui::SpriteRef& end) {
  SetMarkerSprite(kStartMarkerChild, start);
  SetMarkerSprite(kEndMarkerChild, end);
}

void TutorialController::SetMarkerSprite(int child, const ui::SpriteRef& sprite) {
  Object* marker = object().child(child);
  auto* image = marker ? marker->GetComponent<ui::Image>() : nullptr;
  if (!image) {
    Log::Error("Tutorial Prompt child " + std::to_string(child) + " has no marker image");
    return;
  }
  image->sprite = sprite;
}

// Waiting for a line: the hint and the prompt's own image are shown.
void TutorialController::SetWaitingLook(bool waiting) {
  if (Object* hint = object().child(kHintChild)) hint->SetActive(waiting);
  // Only the image component is switched; deactivating the object would take the markers, its
  // children, away too.
  if (auto* image = object().GetComponent<ui::Image>()) image->SetEnabled(waiting);
}

void TutorialController::ClearFlags() {
  isMouseOnStart = false;
  isMouseOnEnd = false;
  endPressed = false;
}

void TutorialController::SetShakeGains(float gain) {
  auto* noise = FindComponentWithName<CameraNoise>(world(), PlayerController::kVirtualCameraName);
  if (!noise) return;
  noise->amplitudeGain = gain;
  noise->frequencyGain = gain;
}

void TutorialController::Vibrate() {
  if (LevelScreens* screens = FindLevelScreens(world())) screens->Vibrate();
}

// ---- Every frame: the line ----

void TutorialController::OnFrame() {
  if (!gameController) return;
  const GameController& level = *gameController;
  // Placed before the DrawingAllowed test, so the recording pointer follows the finger even while
  // no line may be drawn.
  if (level.isRecording)
    if (Object* pointer = RecordingPointer())
      pointer->transform().SetPosition(Vec3(world().input().pointerPosition(), 0) +
                                       kRecordingPointerOffset);
  if (!DrawingAllowed()) return;
  const Input& input = world().input();
  // HoldLine overwrites the last point, so a lone starting point must not get that far. The test
  // also proves that the line exists, which HoldLine relies on when it dereferences it.
  const bool lineDrawn = level.line && level.line->points.size() >= 2;
  if (input.pointerPressed())
    PressLine();
  else if (lineDrawn && input.pointerHeld())
    HoldLine();
  else if (lineDrawn && input.pointerReleased())
    ReleaseLine();
}

bool TutorialController::DrawingAllowed() const {
  // Dereferenced without a test: OnFrame has already returned if there is no controller.
  const GameController& level = *gameController;
  return level.canDraw && !level.isLevelCompleted && !level.isGameOver && level.isGameStarted &&
         level.isTutorial;
}

void TutorialController::PressLine() {
  SwipeLine* line = gameController->line.get();
  if (line && TimeStopped(world())) {
    line->points.emplace_back(gameController->mousePos.x, gameController->mousePos.y);
    // The second point is a placeholder for HoldLine to move. Pressed at (1,2), an empty line
    // becomes (1,2),(0,0); held at (1,5) in the next frame, it becomes (1,2),(1,5). A line that
    // already has points gains just one, and that one becomes the moving end.
    if (line->points.size() == 1) line->points.emplace_back(0, 0);
  }
  if (gameController->isRecording) ShowRecordingPointer(true);
}

void TutorialController::HoldLine() {
  if (!TimeStopped(world())) return;
  gameController->line->points.back() =
      Vec2(gameController->mousePos.x, gameController->mousePos.y);
}

void TutorialController::ReleaseLine() {
  gameController->SetLine();
  // The flags and the time scale must be read before the branches run, because both Draw methods
  // clear the flags and the first branch restarts time.
  if (TimeStopped(world()) && isMouseOnStart && isMouseOnEnd) {
    DrawCompleted();
    world().time().timeScale = 1;
    JumpStraightUp();
  } else {
    DrawNotCompleted();
    // An older shake still waiting would set the gains to zero partway through the new one.
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(ShakeCamera());
  }
  if (gameController->isRecording) ShowRecordingPointer(false);
}

// Whatever the line's shape, a correct line is the straight-up block the tutorial teaches.
void TutorialController::JumpStraightUp() {
  PlayerController* defender = gameController->playerController();
  if (!defender) {
    Log::Error("Tutorial Prompt finds no defender to launch");
    return;
  }
  defender->Jump(kStraightUp);
  // With rotation, X and Z frozen, the body can travel only up and down.
  if (RigidBody* body = defender->bodyRigidBody()) body->SetConstraints(kVerticalOnly);
}

Object* TutorialController::RecordingPointer() const {
  LevelScreens* screens = FindLevelScreens(world());
  return screens ? screens->RecordingPointer() : nullptr;
}

void TutorialController::ShowRecordingPointer(bool shown) {
  if (Object* pointer = RecordingPointer()) pointer->SetActive(shown);
}

}  // namespace rg
