/*
 * Ties the defender to the springboard before the level starts and lets him go when he jumps.
 * OnFrame makes that offer and later plays the win animation; Stick and PlayerJumped set and clear
 * the defender's link to this object, and the outline follows them. Touching the ground freezes
 * the body for good.
 */
#include "opponents/JumperController.h"

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Outline.h"
#include "match/GameController.h"
#include "match/GroundController.h"
#include "match/PlayerController.h"

namespace rg {

void JumperController::Describe(Inspector& inspector) {
  inspector.Field("isPlayerSticked", isPlayerSticked);
  inspector.Field("StickedPlayer", StickedPlayer);
  inspector.Field("levelCompleted", levelCompleted);
  inspector.Operation("LevelCompleted", [this] { LevelCompleted(); });
  inspector.Operation("PlayerJumped", [this] { PlayerJumped(); });
}

void JumperController::OnStart() {
  isPlayerSticked = false;
  levelCompleted = false;
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
  SetHighlight(false);
}

void JumperController::OnFrame() {
  if (!gameController) return;
  // `offered_` stays false while the level has no defender, so the offer is retried each frame
  // until one exists or the game starts. Once made it is not repeated, even after he has jumped
  // off.
  if (!offered_ && !gameController->isGameStarted)
    if (PlayerController* defender = gameController->playerController()) {
      offered_ = true;
      Stick(*defender);
    }
  // The level's flag stays up after the win; testing our own flag as well keeps the trigger from
  // firing on every later frame.
  if (gameController->isLevelCompleted && !levelCompleted) LevelCompleted();
}

void JumperController::LevelCompleted() {
  levelCompleted = true;
  Object* model = object().child(2);
  if (Animator* anim = model ? model->GetComponent<Animator>() : nullptr) anim->SetTrigger("Win");
}

// Down on the floor it stays where it landed for the rest of the level.
void JumperController::OnContactStart(const Contact& contact) {
  if (contact.otherTag != GroundController::kTag) return;
  object().SetLayer(layers::kDefault);
  // A trigger no longer holds the body up on the floor, so it must also be made kinematic and
  // frozen, or gravity would pull it through.
  if (auto* capsule = object().GetComponent<CapsuleCollider>()) capsule->SetTrigger(true);
  if (auto* body = object().GetComponent<RigidBody>()) {
    body->SetKinematic(true);
    body->SetConstraints(constraints::kFreezeAll);
  }
}

// Both sides must point at each other: PlayerJumped finds the defender through StickedPlayer in
// order to clear his link back.
void JumperController::Stick(PlayerController& defender) {
  isPlayerSticked = true;
  StickedPlayer = &defender.object();
  defender.StickedPlayer = &object();
  SetHighlight(true);
}

// The defender's own link goes at once, while isPlayerSticked stays true until CanSticked clears
// it half a second later.
void JumperController::PlayerJumped() {
  SetHighlight(false);
  if (StickedPlayer)
    if (auto* defender = StickedPlayer->GetComponent<PlayerController>())
      defender->StickedPlayer.Reset();
  JumpingAnimation.Kill();
  StartRoutine(CanSticked());
}

Routine JumperController::CanSticked() {
  co_await WaitSeconds(kStickAgainSeconds);
  isPlayerSticked = false;
}

void JumperController::SetHighlight(bool on) {
  Object* model = object().child(2);
  Object* outlined = model ? model->child(1) : nullptr;
  if (auto* outline = outlined ? outlined->GetComponent<Outline>() : nullptr)
    outline->SetEnabled(on);
}

}  // namespace rg
