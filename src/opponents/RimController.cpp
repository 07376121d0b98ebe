/*
 * Knocks a defender loose from the rim and drives it away by setting the constant force on its
 * upper body. A new contact changes its constraints and marks it hit, each continuing contact sets
 * the force again, and the end of contact clears it. All three act only on a defender's body part,
 * and the height test decides between pushing and not.
 */
#include "opponents/RimController.h"

#include "engine/core/Contact.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/physics/ConstantForce.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/DefenderContact.h"

namespace rg {

namespace {

// Lifts the hanging defender and pushes it away from the basket (newtons, every step).
constexpr Vec3 kPushOffRim{-100, 700, 0};

void SetUprightForce(Object& upperBody, Vec3 force) {
  if (auto* upright = upperBody.GetComponent<ConstantForce>()) upright->force = force;
}

}  // namespace

void RimController::Describe(Inspector& inspector) {
  inspector.Field("gameController", gameController.get());
}

void RimController::OnStart() {
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
}

// Returns null until the level controller is found, which is what lets IsHigh dereference
// gameController without a check: call this first.
Object* RimController::UpperBodyOf(const Contact& contact) const {
  if (!gameController) return nullptr;
  PlayerController* defender = DefenderOf(contact);
  return defender ? defender->upperBody() : nullptr;
}

bool RimController::IsHigh(const Object& upperBody) const {
  return upperBody.transform().position().y > kHangingHeight && !gameController->isTutorial;
}

void RimController::OnContactStart(const Contact& contact) {
  Object* upperBody = UpperBodyOf(contact);
  if (!upperBody || !IsHigh(*upperBody)) return;
  PlayerController* defender = DefenderOf(contact);
  SetDefenderConstraints(*defender, kDefenderKnockedDown);
  defender->isHit = true;
}

void RimController::OnContactStay(const Contact& contact) {
  // The force is assigned, not added, so several touching body parts don't stack it, and sinking
  // to 5.75 or lower zeroes it during the contact.
  if (Object* upperBody = UpperBodyOf(contact))
    SetUprightForce(*upperBody, IsHigh(*upperBody) ? kPushOffRim : Vec3(0));
}

void RimController::OnContactEnd(const Contact& contact) {
  if (Object* upperBody = UpperBodyOf(contact); upperBody && IsHigh(*upperBody))
    SetUprightForce(*upperBody, Vec3(0));
}

}  // namespace rg
