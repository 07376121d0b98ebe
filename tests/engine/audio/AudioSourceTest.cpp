/*
 * Plays clips through sources in a world and checks whether they count as playing as the world's
 * time advances, so nothing has to wait for real time. The fixture hands the world a headless
 * audio service; the last two tests do without one or open a device on SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace rg {
namespace {

struct Sources : ::testing::Test {
  // Members are destroyed in reverse order, so being declared first keeps the raw pointer given to
  // the world valid to the end.
  std::unique_ptr<AudioSystem> audio = AudioSystem::Headless();  // outlives the world
  World world;
  void SetUp() override { world.Provide<AudioSystem>(audio.get()); }
};

TEST_F(Sources, IsPlayingFollowsTheClipLengthInRealTime) {
  auto& source = world.CreateObject("Rim").AddComponent<AudioSource>();
  source.clip = SoundId::DunkSlam;
  world.Step();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  world.time().timeScale = 0;  // a paused game still finishes its sounds
  // DunkSlam lasts about 0.9 s, so it is still playing at 0.5 s and over at 1.0 s.
  world.Advance(0.5);
  EXPECT_TRUE(source.isPlaying());
  world.Advance(0.5);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio->playLog(), std::vector<SoundId>{SoundId::DunkSlam});
}

TEST_F(Sources, StopAndDisableEndAPlayAndLoopsLastUntilStopped) {
  auto& source = world.CreateObject("Crowd").AddComponent<AudioSource>();
  source.clip = SoundId::CrowdCheer;
  source.loop = true;
  source.Play();
  // Ten seconds is well past the clip's 2.5, so only the loop keeps it playing.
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

TEST(AudioDevice, TheDummyDriverPlaysSilently) {
  // SDL reads this when audio is opened, so it has to be set first.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = AudioSystem::OpenDevice();
  ASSERT_NE(audio, nullptr);
  const auto voice = audio->Play(SoundId::Click);
  EXPECT_NE(voice, 0u);
  audio->Stop(voice);
  EXPECT_EQ(audio->playLog().size(), 1u);
}

}  // namespace
}  // namespace rg
