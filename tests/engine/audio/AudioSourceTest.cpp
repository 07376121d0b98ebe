#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace rg {
namespace {

enum class TestSound { Thud, Crowd, Click };

SoundList::Entry Tone(std::string name, double seconds) {
  return {std::move(name), [seconds](int rate) {
            SoundClip clip;
            clip.sampleRate = rate;
            clip.samples.assign(static_cast<size_t>(seconds * rate), 0.25f);
            return clip;
          }};
}

void RegisterTestSounds() {
  SoundList::Register({Tone("Thud", 0.9), Tone("Crowd", 2.5), Tone("Click", 0.05)});
}

struct Sources : ::testing::Test {
  Sources() { RegisterTestSounds(); }
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();  // outlives the world
  World world;
  void SetUp() override { world.Provide<AudioSystem>(audio.get()); }
};

TEST_F(Sources, IsPlayingFollowsTheClipLengthInRealTime) {
  auto& source = world.CreateObject("Rim").AddComponent<AudioSource>();
  source.clip = TestSound::Thud;
  world.Step();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  world.time().timeScale = 0;  // a paused game still finishes its sounds
  world.Advance(0.5);
  EXPECT_TRUE(source.isPlaying());
  world.Advance(0.5);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio->playLog(), std::vector<SoundKey>{TestSound::Thud});
}

TEST_F(Sources, StopAndDisableEndAPlayAndLoopsLastUntilStopped) {
  auto& source = world.CreateObject("Crowd").AddComponent<AudioSource>();
  source.clip = TestSound::Crowd;
  source.loop = true;
  source.Play();
  world.Advance(10);
  EXPECT_TRUE(source.isPlaying());
  source.object().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, ListenerVolumeIsTheSoundSwitch) {
  EXPECT_EQ(AudioListener::Volume(world), 1);
  AudioListener::SetVolume(world, 0);
  EXPECT_EQ(AudioListener::Volume(world), 0);
  EXPECT_EQ(audio->mixer().masterVolume(), 0);
}

TEST(AudioWithoutService, IsSilentAndHarmless) {
  World world;
  auto& source = world.CreateObject("Ball").AddComponent<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // With no service to hold it, the new volume is dropped and still reads as 1.
  AudioListener::SetVolume(world, 0);
  EXPECT_EQ(AudioListener::Volume(world), 1);
}

// Drawing the clips is most of a start's CPU: a game that has no device must not pay for it.
TEST(AudioDevice, ClipsAreDrawnOnlyForADeviceThatOpened) {
  int drawn = 0;
  const auto counted = [&drawn](int rate) {
    ++drawn;
    return SoundClip{rate, {0.5f}};
  };
  SoundList::Register({{"Thud", counted}});
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto silent = AudioSystem::OpenDevice();
  EXPECT_FALSE(silent->hasDevice());
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(silent->Clip(TestSound::Thud).samples.size(), 1u);  // drawn when asked for
  EXPECT_EQ(drawn, 1);
  silent.reset();

  // With a device they are drawn beside the game's own start, not on its thread.
  std::thread::id drawnOn;
  SoundList::Register({{"Thud", [&](int rate) {
                          drawnOn = std::this_thread::get_id();
                          return counted(rate);
                        }}});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = AudioSystem::OpenDevice();
  EXPECT_TRUE(audio->hasDevice());
  EXPECT_EQ(audio->Clip(TestSound::Thud).samples.size(), 1u);  // waits for the drawing
  EXPECT_EQ(drawn, 2);
  EXPECT_NE(drawnOn, std::this_thread::get_id());
}

TEST(AudioDevice, TheDummyDriverPlaysSilently) {
  RegisterTestSounds();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = AudioSystem::OpenDevice();
  ASSERT_NE(audio, nullptr);
  const auto voice = audio->Play(TestSound::Click);
  EXPECT_NE(voice, 0u);
  audio->Stop(voice);
  EXPECT_EQ(audio->playLog().size(), 1u);
}

}  // namespace
}  // namespace rg
