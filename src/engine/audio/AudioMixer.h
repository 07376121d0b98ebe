#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Sound.h"

namespace rg {

// Mixes the playing voices into an interleaved stereo float buffer. The main
// thread only queues commands; Render (the audio device's thread) applies
// them and mixes. The clips are read-only once the mixer exists.
class AudioMixer {
 public:
  using VoiceId = uint32_t;
  static constexpr int kMaxVoices = 32;

  explicit AudioMixer(std::shared_ptr<const std::vector<SoundClip>> clips);
  // Only before Render first runs (a device opened paused has not started it).
  void UseClips(std::shared_ptr<const std::vector<SoundClip>> clips) { clips_ = std::move(clips); }

  // Voice ids are never 0 and never reused.
  VoiceId Play(SoundKey sound, float volume, bool loop);
  void Stop(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  void SetMasterVolume(float volume) { masterVolume_.store(volume); }
  float masterVolume() const { return masterVolume_.load(); }

  // Fills `frames` stereo frames (2 × frames floats), clipped to -1..1.
  void Render(float* out, int frames);
  int activeVoices() const { return activeVoices_.load(); }

 private:
  struct Command {
    enum class Kind { Play, Stop, Volume } kind;
    VoiceId voice;
    SoundKey sound;
    float volume;
    bool loop;
  };
  struct Voice {
    VoiceId id = 0;
    const SoundClip* clip = nullptr;
    size_t position = 0;
    float volume = 1;
    bool loop = false;
  };
  void Enqueue(const Command& command);
  void Apply(const Command& command);

  std::shared_ptr<const std::vector<SoundClip>> clips_;
  std::mutex queueMutex_;  // held only to push or swap the command list
  std::vector<Command> queue_;
  std::vector<Command> applying_;  // audio thread only
  std::array<Voice, kMaxVoices> voices_{};
  std::atomic<float> masterVolume_{1};
  std::atomic<int> activeVoices_{0};
  VoiceId nextVoice_ = 1;  // main thread only
};

}  // namespace rg
