/*
 * Turns queued play, stop and volume commands into mixed stereo sound. The public calls append to
 * queue_ under the lock; Render swaps that list for the emptied applying_, runs its commands in
 * order through Apply, then adds the voices into the output. Only Render's path touches voices_,
 * so they need no lock.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace rg {

AudioMixer::AudioMixer(std::shared_ptr<const std::vector<SoundClip>> clips)
    : clips_(std::move(clips)) {
  // Both lists get room because Render swaps them.
  queue_.reserve(64);
  applying_.reserve(64);
}

AudioMixer::VoiceId AudioMixer::Play(SoundKey sound, float volume, bool loop) {
  const VoiceId voice = nextVoice_++;
  Enqueue({Command::Kind::Play, voice, sound, volume, loop});
  return voice;
}

void AudioMixer::Stop(VoiceId voice) {
  Enqueue({Command::Kind::Stop, voice, {}, 0, false});
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  Enqueue({Command::Kind::Volume, voice, {}, volume, false});
}

void AudioMixer::Enqueue(const Command& command) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(command);
}

void AudioMixer::Apply(const Command& c) {
  auto find = [&](VoiceId id) -> Voice* {
    for (Voice& v : voices_)
      if (v.id == id) return &v;
    return nullptr;
  };
  switch (c.kind) {
    case Command::Kind::Play: {
      const auto index = static_cast<size_t>(c.sound.index());
      // A key of -1 becomes a huge size_t and fails the range check. Empty clips must be refused:
      // a looping one would read samples[0] below.
      if (!clips_ || index >= clips_->size() || (*clips_)[index].samples.empty()) return;
      // A free slot, or else the oldest voice gives way.
      Voice* slot = find(0);
      // Ids are handed out in rising order, so the smallest belongs to the oldest voice.
      if (!slot)
        slot = &*std::min_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.id < b.id; });
      *slot = Voice{c.voice, &(*clips_)[index], 0, c.volume, c.loop};
      break;
    }
    case Command::Kind::Stop:
      if (Voice* v = find(c.voice)) *v = Voice{};
      break;
    case Command::Kind::Volume:
      if (Voice* v = find(c.voice)) v->volume = c.volume;
      break;
  }
}

void AudioMixer::Render(float* out, int frames) {
  {
    std::lock_guard lock(queueMutex_);
    std::swap(queue_, applying_);
  }
  for (const Command& c : applying_) Apply(c);
  applying_.clear();

  std::fill(out, out + 2 * frames, 0.0f);
  const float master = masterVolume_.load();
  int active = 0;
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    const std::vector<float>& samples = v.clip->samples;
    const float gain = v.volume * master;
    for (int f = 0; f < frames; ++f) {
      // Checked before each read, so a loop wraps mid-buffer: with 100 samples and position 98,
      // frames read 98, 99, 0.
      if (v.position >= samples.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      const float s = samples[v.position++] * gain;
      out[2 * f] += s;
      out[2 * f + 1] += s;
    }
    if (v.position >= samples.size() && !v.loop)
      v = Voice{};
    else
      ++active;
  }
  // Clamped only after summing: two voices at 0.7 give 1.4, written as 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  activeVoices_.store(active);
}

}  // namespace rg
