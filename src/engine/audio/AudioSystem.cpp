/*
 * Holds the shared clips, the mixer and an optional SDL device, and sends plays to the mixer only
 * when a device is there to drain it. OpenDevice starts from a headless system and adds the
 * device, so a failure at either step still returns a silent system. SDL then calls Callback on
 * its own thread to render from the mixer, while the game's plays and stops go through the mixer's
 * queue.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace rg {
namespace {

constexpr int kSampleRate = 44100;

// The sounds never change once drawn, so every audio system of the process shares them.
std::shared_ptr<const std::vector<SoundClip>> SharedClips() {
  static const auto clips = [] {
    auto all = std::make_shared<std::vector<SoundClip>>();
    // Clips are pushed in SoundId order because Clip uses the id's value as the index.
    for (int i = 0; i < kSoundCount; ++i)
      all->push_back(SynthesizeSound(static_cast<SoundId>(i), kSampleRate));
    return std::shared_ptr<const std::vector<SoundClip>>(std::move(all));
  }();
  return clips;
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<const std::vector<SoundClip>> clips)
    : clips_(clips), mixer_(std::move(clips)) {}

std::unique_ptr<AudioSystem> AudioSystem::Headless() {
  return std::unique_ptr<AudioSystem>(new AudioSystem(SharedClips()));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenDevice() {
  auto audio = Headless();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + ")");
    return audio;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: short enough for a click to feel immediate
  want.callback = &AudioSystem::Callback;
  // SDL keeps this raw pointer; the object lives on the heap, so returning the unique_ptr does not
  // move it.
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // With 0 for the allowed changes SDL converts if it must, so Callback gets stereo floats at
  // kSampleRate.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return audio;
  }
  // SDL opens devices paused, so device_ is set before the first callback runs.
  SDL_PauseAudioDevice(audio->device_, 0);
  Log::Info(std::string("Audio: playing through ") + SDL_GetCurrentAudioDriver());
  return audio;
}

AudioSystem::~AudioSystem() {
  if (device_ == 0) return;
  // Closing ends the callbacks, which must happen before mixer_ is destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Callback(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<AudioSystem*>(self);
  // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer holds 512 frames.
  audio->mixer_.Render(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}

AudioSystem::VoiceId AudioSystem::Play(SoundId sound, float volume, bool loop) {
  if (playLog_.size() >= kPlayLogSize) playLog_.erase(playLog_.begin());
  playLog_.push_back(sound);
  // Without a device nothing drains the mixer's queue, so nothing is queued.
  if (device_ == 0) return nextSilentVoice_++;
  return mixer_.Play(sound, volume, loop);
}

void AudioSystem::Stop(VoiceId voice) {
  if (device_ != 0 && voice != 0) mixer_.Stop(voice);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
  if (device_ != 0 && voice != 0) mixer_.SetVolume(voice, volume);
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  mixer_.SetMasterVolume(volume);
}

const SoundClip& AudioSystem::Clip(SoundId sound) const {
  static const SoundClip kNone;
  const auto index = static_cast<size_t>(sound);
  // An id out of range, such as kCount, gets an empty clip lasting 0 seconds.
  return index < clips_->size() ? (*clips_)[index] : kNone;
}

}  // namespace rg
