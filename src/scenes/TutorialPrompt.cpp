/*
 * Turns an existing object of the gameplay panel into the tutorial's prompt. It looks the prompt
 * up through the tagged ButtonHandler, adds a TutorialController, and forwards pointer events from
 * the two marker children to it. The panel must already be in the world.
 */
#include "scenes/TutorialPrompt.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "flow/ButtonHandler.h"
#include "scenes/PanelKit.h"
#include "tutorial/TutorialController.h"

namespace rg {
namespace {

using ui::SpriteName;

// Each step passes a null on, so a missing hub, panel or holder ends as a null prompt rather than
// a crash.
Object* PromptOf(World& world) {
  auto* hub = FindComponentWithTag<ButtonHandler>(world, ButtonHandler::kTag);
  Object* panel = hub ? hub->gamePlayPanel.get() : nullptr;
  Object* holder = panel ? panel->child(0) : nullptr;
  return holder ? holder->child(TutorialController::kPromptChild) : nullptr;
}

// Dereferences the child without a test; the caller has checked both markers by then.
ui::EventTrigger& TriggerOn(Object& prompt, int child) {
  return prompt.child(child)->AddComponent<ui::EventTrigger>();
}

}  // namespace

void AttachTutorialPrompt(World& world) {
  Object* prompt = PromptOf(world);
  // Checked before anything is added, so a failure leaves the prompt as it was.
  if (!prompt || !prompt->child(TutorialController::kStartMarkerChild) ||
      !prompt->child(TutorialController::kEndMarkerChild)) {
    Log::Error("the gameplay panel has no tutorial prompt with two markers (child 18)");
    return;
  }
  auto& tutorial = prompt->AddComponent<TutorialController>();
  tutorial.drawNotStarted = panel::Sprite(SpriteName::Circle);
  tutorial.drawStarted = panel::Sprite(SpriteName::Ring);
  tutorial.drawFinished = panel::Sprite(SpriteName::Check);
  // The listeners live on the markers, not on the controller, so they hold a Ref and test it
  // before each call.
  Ref<TutorialController> controller = &tutorial;
  TriggerOn(*prompt, TutorialController::kStartMarkerChild)
      .onPointerDown.AddListener([controller](const ui::PointerEvent&) {
        if (controller) controller->StartDrawing();
      });
  // The start marker reports only the press; entering, leaving and releasing count on the end
  // marker.
  ui::EventTrigger& end = TriggerOn(*prompt, TutorialController::kEndMarkerChild);
  end.onPointerEnter.AddListener([controller](const ui::PointerEvent&) {
    if (controller) controller->EndButtonEnter();
  });
  end.onPointerExit.AddListener([controller](const ui::PointerEvent&) {
    if (controller) controller->EndButtonExit();
  });
  end.onPointerUp.AddListener([controller](const ui::PointerEvent&) {
    if (controller) controller->JumpOnUp();
  });
}

}  // namespace rg
