#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace rg {

// Plays a clip through the world's AudioSystem (none provided: silent).
// isPlaying follows the clip's length in real time from Play(), the same with
// or without a sound device, so game logic that waits for a sound stays
// deterministic.
class AudioSource : public Copyable<AudioSource> {
 public:
  std::string_view TypeName() const override { return "AudioSource"; }
  void Describe(Inspector& inspector) override;

  SoundKey clip;  // none: silent
  float volume = 1;
  bool loop = false;
  bool playOnEnable = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a sound once without taking over this source's clip.
  void PlayOneShot(SoundKey sound, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  AudioSystem* Audio() const;
  AudioSystem::VoiceId voice_ = 0;
  double startedAt_ = 0;
  bool playing_ = false;
};

}  // namespace rg
