/*
 * Turns and bobs a floating item each frame, and on the first touch by a defender's body part
 * dresses him in it. OnEnable finds the level's GameController by tag, which is later the way to
 * the defender. A trigger contact leads to Collect, which dresses him, tells the level screens,
 * leaves the effect and destroys the object. The `taken` flag and the disabled collider stop one
 * item from being collected twice.
 */
#include "opponents/InGameCollectableController.h"

#include <cmath>
#include <numbers>

#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "match/GameController.h"
#include "match/LevelScreens.h"
#include "match/PlayerController.h"
#include "opponents/DefenderContact.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

struct WornCategory {
  std::string_view tag;
  const keys::CollectableCategory& category;
  void (PlayerController::*wear)(int selection);
};

// Rows pick their category by index, so reordering keys::kCollectableCategories would give a tag
// another category's counter and cycle length.
const WornCategory kWornCategories[] = {
    {InGameCollectableController::kSneakerTag, keys::kCollectableCategories[0],
     &PlayerController::ChangeShoes},
    {InGameCollectableController::kHatTag, keys::kCollectableCategories[1],
     &PlayerController::ChangeHat},
    {InGameCollectableController::kSleeveTag, keys::kCollectableCategories[2],
     &PlayerController::ChangeSleeve},
    {InGameCollectableController::kBagTag, keys::kCollectableCategories[3],
     &PlayerController::ChangeBag},
};

}  // namespace

void InGameCollectableController::Describe(Inspector& inspector) {
  inspector.Field("gameController", gameController.get());
  inspector.Field("taken", taken);
  inspector.Operation("Collect", [this] { Collect(); });
}

void InGameCollectableController::OnEnable() {
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
}

void InGameCollectableController::OnFrame() {
  if (!model) return;
  const float dt = world().time().deltaTime;
  age_ += dt;
  Transform& turning = model->transform();
  // One sine cycle lasts bobSeconds, which must not be zero: with the defaults, at age 0.4 s the
  // phase is a quarter turn and the model stands at its full 0.12 m.
  const float phase = 2 * std::numbers::pi_v<float> * age_ / bobSeconds;
  Vec3 at = turning.localPosition();
  // Replaces the local height instead of adding to it, so the model swings evenly about its
  // parent's origin and cannot drift.
  at.y = bobMetres * std::sin(phase);
  turning.SetLocalPose(at,
                       turning.localRotation() * EulerToQuat({0, turnDegreesPerSecond * dt, 0}));
}

void InGameCollectableController::OnTriggerStart(const Contact& contact) {
  if (contact.otherTag != kDefenderPartTag) return;
  Collect();
}

void InGameCollectableController::Collect() {
  if (taken) return;
  taken = true;
  if (auto* collider = object().GetComponent<Collider>()) collider->SetEnabled(false);
  DressDefender();
  LevelScreens* screens = FindLevelScreens(world());
  if (screens) screens->CollectInGameCollectable();
  if (tookEffect.build) world().Instantiate(tookEffect, transform().position(), Quat(1, 0, 0, 0));
  if (screens) screens->VibratePop();
  // Comes last because the steps before it still read this object's tag, position and world.
  object().Destroy();
}

// An item without a category's tag dresses nothing but is still collected.
void InGameCollectableController::DressDefender() const {
  PlayerController* defender = gameController ? gameController->playerController() : nullptr;
  if (!defender) return;
  for (const WornCategory& worn : kWornCategories) {
    // The four tags differ, so at most one row matches and the loop needs no early exit.
    if (object().tag() != worn.tag) continue;
    const int counter = Progress(world()).GetInt(worn.category.counterKey);
    (defender->*worn.wear)(OfferedItem(counter, worn.category.cycleLength));
  }
}

}  // namespace rg
