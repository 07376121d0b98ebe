#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace rg {
namespace {

enum class TestSound { Long, Short };

// Two clips: 100 frames of 0.5, and 10 frames of -0.25.
std::shared_ptr<const std::vector<SoundClip>> TestClips() {
  auto clips = std::make_shared<std::vector<SoundClip>>(2);
  (*clips)[0].samples.assign(100, 0.5f);
  (*clips)[1].samples.assign(10, -0.25f);
  return clips;
}

struct Mixer : ::testing::Test {
  AudioMixer mixer{TestClips()};
  // Samples are interleaved in pairs, so frame n starts at out[2 * n].
  std::vector<float> out = std::vector<float>(2 * 64);

  float Render() {
    mixer.Render(out.data(), 64);
    return out[0];
  }
};

TEST_F(Mixer, MixesVoicesScaledByTheirVolumeAndTheListenerVolume) {
  mixer.Play(TestSound::Long, 1, false);
  mixer.Play(TestSound::Short, 0.8f, false);
  EXPECT_FLOAT_EQ(Render(), 0.5f - 0.2f);
  EXPECT_FLOAT_EQ(out[1], out[0]);     // both channels
  EXPECT_FLOAT_EQ(out[2 * 20], 0.5f);  // the short clip has ended
  EXPECT_EQ(mixer.activeVoices(), 1);
  mixer.SetMasterVolume(0);
  EXPECT_FLOAT_EQ(Render(), 0);
  mixer.SetMasterVolume(1);
  Render();
  EXPECT_EQ(mixer.activeVoices(), 0);  // 100 frames played out within the 256
  EXPECT_FLOAT_EQ(Render(), 0);
}

TEST_F(Mixer, StopEndsAVoiceAndLoopsRepeat) {
  const auto looped = mixer.Play(TestSound::Short, 1, true);
  const auto once = mixer.Play(TestSound::Long, 1, false);
  Render();
  EXPECT_FLOAT_EQ(out[2 * 63], 0.5f - 0.25f);  // still looping after 6 rounds
  mixer.Stop(once);
  EXPECT_FLOAT_EQ(Render(), -0.25f);
  mixer.Stop(looped);
  EXPECT_FLOAT_EQ(Render(), 0);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(Mixer, ClipsTheSumAndStealsTheOldestVoiceWhenFull) {
  for (int i = 0; i < AudioMixer::kMaxVoices + 5; ++i) mixer.Play(TestSound::Long, 1, false);
  EXPECT_FLOAT_EQ(Render(), 1.0f);
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

}  // namespace
}  // namespace rg
