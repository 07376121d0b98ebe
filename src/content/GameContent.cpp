/*
 * Hands the game's content to the engine's registries in one pass per process.
 */
#include "content/GameContent.h"

#include "content/GameLayers.h"
#include "content/GameSounds.h"
#include "content/GameSprites.h"
#include "content/HumanoidAnimatorController.h"
#include "content/HumanoidClips.h"
#include "engine/animation/AnimationLibrary.h"

namespace rg {

void RegisterGameContent() {
  // The static's initialiser runs on the first call only, even with concurrent callers;
  // `registered` exists just to trigger it.
  static const bool registered = [] {
    RegisterGameLayers();
    RegisterGameSounds();
    ui::RegisterGameSprites();
    AnimationLibrary::AddClips(HumanoidClips());
    AnimationLibrary::SetDefaultGraph(HumanoidAnimatorController());
    return true;
  }();
  (void)registered;
}

}  // namespace rg
