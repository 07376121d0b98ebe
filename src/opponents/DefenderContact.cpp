/*
 * Finds the defender behind a contact, by layer and tag first and then up the parents of the
 * touching part, and sets the constraints of a defender's body if it has one.
 */
#include "opponents/DefenderContact.h"

#include "content/GameLayers.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "match/PlayerController.h"

namespace rg {

PlayerController* DefenderOf(const Contact& contact) {
  if (contact.otherLayer != layers::kDefenderBody || contact.otherTag != kDefenderPartTag)
    return nullptr;
  Object* part = contact.other.get();
  return part ? part->GetComponentInParent<PlayerController>() : nullptr;
}

void SetDefenderConstraints(PlayerController& defender, int constraintFlags) {
  if (RigidBody* body = defender.bodyRigidBody()) body->SetConstraints(constraintFlags);
}

}  // namespace rg
