#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"

namespace rg {

class World;

// The sound: the registered clips (SoundList), the mixer and, when there is one,
// the SDL audio device. Provided to the world as a service.
//  - OpenDevice: tries SDL's audio; without a device (or with
//    SDL_AUDIODRIVER=dummy) the game runs silently.
//  - Headless: never touches SDL; plays are only recorded.
// The listener volume (0 or 1 for the sound switch) scales everything.
// Keep it alive for as long as a world it is provided to runs (audio sources
// stop their voices when their world is torn down).
class AudioSystem {
 public:
  using VoiceId = AudioMixer::VoiceId;

  static std::unique_ptr<AudioSystem> OpenDevice();
  static std::unique_ptr<AudioSystem> Headless();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  VoiceId Play(SoundKey sound, float volume = 1, bool loop = false);
  void Stop(VoiceId voice);
  void SetVoiceVolume(VoiceId voice, float volume);

  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  // Drawn on first use when there is no device (nothing else needs the samples); with one,
  // waits until they are drawn.
  const SoundClip& Clip(SoundKey sound) const;
  bool hasDevice() const { return device_ != 0; }
  // Every sound played, oldest first (the last kPlayLogSize).
  const std::vector<SoundKey>& playLog() const { return playLog_; }
  static constexpr size_t kPlayLogSize = 256;

  AudioMixer& mixer() { return mixer_; }

 private:
  explicit AudioSystem(std::shared_ptr<const std::vector<SoundClip>> clips);
  static void Callback(void* self, unsigned char* stream, int bytes);
  void WaitForClips() const;

  // Written by `drawing_` while it runs; read on the game's thread only after it ended.
  mutable std::shared_ptr<const std::vector<SoundClip>> clips_;
  mutable std::thread drawing_;
  AudioMixer mixer_;
  uint32_t device_ = 0;
  float listenerVolume_ = 1;
  std::vector<SoundKey> playLog_;
  VoiceId nextSilentVoice_ = 1;
};

}  // namespace rg
