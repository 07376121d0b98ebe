/*
 * Keeps no volume of its own: both calls go to the world's AudioSystem, and without one a new
 * volume is dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace rg {

void AudioListener::SetVolume(World& world, float volume) {
  if (AudioSystem* audio = world.Get<AudioSystem>()) audio->SetListenerVolume(volume);
}

float AudioListener::Volume(const World& world) {
  const AudioSystem* audio = world.Get<AudioSystem>();
  return audio ? audio->listenerVolume() : 1;
}

}  // namespace rg
