#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace rg {

class GameController;
class Object;

// The draw prompt of the tutorial level, on the gameplay panel's prompt (its first child's
// child 18). While game time is stopped it waits for a line pressed on the start marker (child 1)
// and released on the end marker (child 2): a correct line makes the defender jump straight up and
// lets time run again; any other line resets the prompt and shakes the camera. The hint is child
// 0. The markers' pointer events are wired to StartDrawing, EndButtonEnter, EndButtonExit and
// JumpOnUp by the scene.
class TutorialController : public Component {
 public:
  // The overlay and the prompt: children of the gameplay panel's first child.
  static constexpr int kOverlayChild = 17;
  static constexpr int kPromptChild = 18;
  static constexpr int kHintChild = 0;
  static constexpr int kStartMarkerChild = 1;
  static constexpr int kEndMarkerChild = 2;
  static constexpr float kShakeGain = 1.5f;
  static constexpr float kShakeSeconds = 0.25f;  // real time: game time is stopped
  static constexpr float kCloseSeconds = 0.25f;  // game time, after the correct line

  std::string_view TypeName() const override { return "TutorialController"; }
  void Describe(Inspector& inspector) override;

  ui::SpriteRef drawNotStarted;
  ui::SpriteRef drawStarted;
  ui::SpriteRef drawFinished;
  Ref<GameController> gameController;
  bool isMouseOnStart = false;
  bool isMouseOnEnd = false;
  bool endPressed = false;
  RoutineHandle tutorialRoutine;
  RoutineHandle shakeRoutine;

  void OnStart() override;
  void OnFrame() override;

  // Shows the overlay and the prompt under `holder` and stops game time; false when either is
  // missing.
  static bool ShowDrawHint(Object& holder);
  // Whether the prompt under `holder` is up (game time then stays stopped for it).
  static bool IsShown(const Object& holder);

  void StartDrawing();
  void EndButtonEnter();
  void EndButtonExit();
  void JumpOnUp();
  void DrawNotCompleted();
  void DrawCompleted();
  Routine DeactiveTutorial();
  Routine ShakeCamera();

 private:
  Routine ForgetEndAfterFrame();
  void PressLine();
  void HoldLine();
  void ReleaseLine();
  void JumpStraightUp();
  void SetMarkerSprites(const ui::SpriteRef& start, const ui::SpriteRef& end);
  void SetMarkerSprite(int child, const ui::SpriteRef& sprite);
  void SetWaitingLook(bool waiting);
  void ClearFlags();
  void SetShakeGains(float gain);
  void Vibrate();
  Object* RecordingPointer() const;
  void ShowRecordingPointer(bool shown);
  bool DrawingAllowed() const;
};

}  // namespace rg
