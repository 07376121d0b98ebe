#include <gtest/gtest.h>

#include <cmath>

#include "content/SoundSynth.h"

namespace rg {
namespace {

struct SoundCase {
  SoundId id;
  double seconds;
};

class SynthesizedSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthesizedSound, HasItsLengthIsAudibleAndRepeatable) {
  const SoundCase c = GetParam();
  const SoundClip clip = SynthesizeSound(c.id, 22050);
  EXPECT_EQ(clip.sampleRate, 22050);
  EXPECT_NEAR(clip.durationSeconds(), c.seconds, 0.001) << SoundName(c.id);

  double energy = 0;
  float peak = 0;
  for (float s : clip.samples) {
    ASSERT_TRUE(std::isfinite(s));
    energy += double(s) * s;
    peak = std::max(peak, std::abs(s));
  }
  const double rms = std::sqrt(energy / static_cast<double>(clip.samples.size()));
  EXPECT_GT(rms, 0.03) << SoundName(c.id) << " is nearly silent";
  EXPECT_LE(peak, 0.81f);
  EXPECT_GT(peak, 0.5f);
  // A sound ends quietly rather than with a click.
  EXPECT_LT(std::abs(clip.samples.back()), 0.1f) << SoundName(c.id);

  EXPECT_EQ(SynthesizeSound(c.id, 22050).samples, clip.samples);
}

INSTANTIATE_TEST_SUITE_P(
    AllSounds, SynthesizedSound,
    ::testing::Values(SoundCase{SoundId::Whistle, 0.7}, SoundCase{SoundId::Swish, 0.4},
                      SoundCase{SoundId::BlockThud, 0.3}, SoundCase{SoundId::DunkSlam, 0.9},
                      SoundCase{SoundId::Collision, 0.25}, SoundCase{SoundId::WinFanfare, 1.5},
                      SoundCase{SoundId::LoseSting, 1.9}, SoundCase{SoundId::CrowdCheer, 2.5},
                      SoundCase{SoundId::CrowdGroan, 1.8}, SoundCase{SoundId::Coin, 0.4},
                      SoundCase{SoundId::Click, 0.05}),
    [](const auto& info) { return std::string(SoundName(info.param.id)); });

}  // namespace
}  // namespace rg
