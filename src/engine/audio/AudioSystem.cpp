#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace rg {
namespace {

constexpr int kSampleRate = SoundList::kSampleRate;

// A mixer without a device never plays, so it needs no clips.
std::shared_ptr<const std::vector<SoundClip>> NoClips() {
  static const auto none = std::make_shared<const std::vector<SoundClip>>();
  return none;
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<const std::vector<SoundClip>> clips)
    : clips_(clips), mixer_(clips ? std::move(clips) : NoClips()) {}

std::unique_ptr<AudioSystem> AudioSystem::Headless() {
  return std::unique_ptr<AudioSystem>(new AudioSystem(nullptr));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenDevice() {
  // The clips are drawn only once a device has opened: without one nothing plays them.
  std::unique_ptr<AudioSystem> audio(new AudioSystem(nullptr));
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
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    // SDL's audio stays started: shutting it down waits up to 100 ms for its device-watching
    // thread, a wait the game would pay on every start without a sound device.
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + ")");
    return audio;
  }
  // Drawing the clips takes longer than the first frame: it runs beside it, and the device
  // (opened paused, so its thread reads no clip yet) plays once they are there. What is
  // played meanwhile waits in the mixer's queue.
  auto draw = [self = audio.get()] {
    self->clips_ = SoundList::Clips();
    self->mixer_.UseClips(self->clips_);
    SDL_PauseAudioDevice(self->device_, 0);
  };
#ifdef __EMSCRIPTEN__
  // The browser gives no thread: there they are drawn before the first frame.
  draw();
#else
  audio->drawing_ = std::thread(draw);
#endif
  Log::Info(std::string("Audio: playing through ") + SDL_GetCurrentAudioDriver());
  return audio;
}

AudioSystem::~AudioSystem() {
  WaitForClips();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Callback(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<AudioSystem*>(self);
  // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer holds 512 frames.
  audio->mixer_.Render(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}

AudioSystem::VoiceId AudioSystem::Play(SoundKey sound, float volume, bool loop) {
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

void AudioSystem::WaitForClips() const {
  if (drawing_.joinable()) drawing_.join();
}

const SoundClip& AudioSystem::Clip(SoundKey sound) const {
  static const SoundClip kNone;
  WaitForClips();
  if (!clips_) clips_ = SoundList::Clips();
  const auto index = static_cast<size_t>(sound.index());
  return index < clips_->size() ? (*clips_)[index] : kNone;
}

}  // namespace rg
