/*
 * Plays one tracked voice at a time through the world's AudioSystem. Play records the voice and
 * its start time, isPlaying weighs that time against the clip's length, and Stop forgets the
 * voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

namespace rg {

void AudioSource::Describe(Inspector& inspector) {
  inspector.Field("clip", std::string(SoundList::Name(clip)));
  inspector.Field("volume", volume);
  inspector.Field("isPlaying", isPlaying());
  inspector.Operation("Play", [this] { Play(); });
}

AudioSystem* AudioSource::Audio() const {
  return world().Get<AudioSystem>();
}

void AudioSource::Play() {
  Stop();
  AudioSystem* audio = Audio();
  if (!audio) return;
  voice_ = audio->Play(clip, volume, loop);
  startedAt_ = world().time().unscaledTime;
  playing_ = true;
}

void AudioSource::Stop() {
  if (!playing_) return;
  if (AudioSystem* audio = Audio()) audio->Stop(voice_);
  playing_ = false;
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  const AudioSystem* audio = Audio();
  // playing_ stays true after a clip runs out, so the clock decides: 22050 samples at 44100 count
  // as playing for 0.5 seconds.
  return audio && world().time().unscaledTime - startedAt_ < audio->Clip(clip).durationSeconds();
}

void AudioSource::PlayOneShot(SoundKey sound, float volumeScale) {
  // The voice id is dropped, so Stop cannot reach this sound.
  if (AudioSystem* audio = Audio()) audio->Play(sound, volume * volumeScale, false);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

}  // namespace rg
