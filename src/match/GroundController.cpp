#include "match/GroundController.h"

#include "content/GameLayers.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "match/PlayerController.h"

namespace rg {

void GroundController::OnContactStart(const Contact& contact) {
  if (contact.otherLayer != layers::kDefenderBody || contact.otherTag != "Player") return;
  Object* part = contact.other.get();
  // The defender decides whether this touch is a landing.
  if (auto* defender = part ? part->GetComponentInParent<PlayerController>() : nullptr)
    defender->CollidedWithGround();
}

}  // namespace rg
