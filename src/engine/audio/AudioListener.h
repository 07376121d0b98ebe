#pragma once

namespace rg {

class World;

// The class-wide listener volume: 0 mutes the game (the sound switch), 1 is full.
class AudioListener {
 public:
  static void SetVolume(World& world, float volume);
  // 1 when the world has no audio.
  static float Volume(const World& world);
};

}  // namespace rg
