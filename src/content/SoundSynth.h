#pragma once

#include "content/GameSounds.h"

namespace rg {

// Draws one of the game's sounds. The same id and rate always give the same
// samples (noise comes from a fixed seed).
SoundClip SynthesizeSound(SoundId id, int sampleRate = 44100);

}  // namespace rg
