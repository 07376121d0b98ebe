/*
 * Makes a wall flash when a defender's body part touches it. The contact handler writes the flash
 * opacity to the wall's own material and starts a routine that lowers it to 0; the `fading` flag
 * links the two and turns new contacts away until the routine ends. Without a mesh renderer a
 * contact does nothing.
 */
#include "opponents/WallController.h"

#include <algorithm>
#include <string>

#include "engine/core/Contact.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "match/LevelScreens.h"
#include "opponents/DefenderContact.h"

namespace rg {

void WallController::Describe(Inspector& inspector) {
  inspector.Field("fading", fading);
  inspector.Field("collisionOpacity", collisionOpacity);
  if (meshRenderer && meshRenderer->material())
    inspector.Field("_Opacity", meshRenderer->material()->GetFloat(Material::kOpacity, 1));
}

void WallController::OnStart() {
  meshRenderer = object().GetComponent<MeshRenderer>();
  if (!meshRenderer) Log::Error("wall '" + object().name() + "' has no mesh renderer");
}

void WallController::OnContactStart(const Contact& contact) {
  if (contact.otherTag != kDefenderPartTag || fading || !meshRenderer) return;
  // Must come before the routine, which fades from whatever opacity it finds.
  meshRenderer->OwnMaterial().SetFloat(Material::kOpacity, collisionOpacity);
  StartRoutine(ChangeFade(0, kFadeSeconds));
  if (LevelScreens* screens = FindLevelScreens(world())) screens->VibratePeek();
}

Routine WallController::ChangeFade(float endValue, float duration) {
  fading = true;
  Ref<MeshRenderer> renderer = meshRenderer;
  const float start = renderer ? renderer->OwnMaterial().GetFloat(Material::kOpacity, 1) : 0;
  float elapsed = 0;
  while (elapsed < duration) {
    // For a fade from 0.5 to 0 over 0.75 s, 0.3 s in gives 0.5 - 0.5 * 0.4 = 0.3.
    elapsed += world().time().deltaTime;
    if (renderer)
      renderer->OwnMaterial().SetFloat(
          Material::kOpacity, start + (endValue - start) * std::min(elapsed / duration, 1.0f));
    co_await NextFrame();
  }
  // Also covers a `duration` of 0, when the loop never runs.
  if (renderer) renderer->OwnMaterial().SetFloat(Material::kOpacity, endValue);
  fading = false;
}

}  // namespace rg
