/*
 * Computes short sound clips from arithmetic alone. SynthesizeSound picks a recipe by id; the
 * recipe sets up oscillators, noise and filters as locals, and Render calls its lambda once per
 * sample. The lambdas change those captured locals, so samples must be computed in order from time
 * zero. Render then scales the clip to a common peak, so levels inside a recipe matter only
 * relative to each other.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace rg {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kPeak = 0.8f;

// The noise of every sound comes from its own fixed seed.
class Noise {
 public:
  // Xorshift never leaves zero, so a zero seed becomes 1; otherwise Next would return -1 forever.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
    return static_cast<float>(state_) / 2147483648.0f - 1;
  }

 private:
  uint32_t state_;
};

// A band-pass filter (constant peak gain), retuned per sample when it sweeps.
class BandPass {
 public:
  BandPass(float rate, float centre, float q) : rate_(rate), q_(q) { Tune(centre); }
  // Replaces the coefficients but keeps the past samples, so a sweep can retune between samples
  // without restarting the filter.
  void Tune(float centre) {
    const float w = kTwoPi * centre / rate_;
    const float alpha = std::sin(w) / (2 * q_);
    const float a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float Process(float x) {
    // The previous input x1_ has no term because its coefficient is zero in this filter; that of
    // x2_ is -b0_.
    const float y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float rate_, q_;
  float b0_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole smoother: each output moves the fraction k_ of the way to the input. A 600 Hz cutoff
// at 44100 Hz gives a k_ of about 0.08.
class LowPass {
 public:
  LowPass(float rate, float cutoff) : k_(1 - std::exp(-kTwoPi * cutoff / rate)) {}
  float Process(float x) { return y_ += k_ * (x - y_); }

 private:
  float k_;
  float y_ = 0;
};

// Rises over `attack` seconds, holds, then falls to silence at `length`.
float Envelope(float t, float attack, float release, float length) {
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0f, (length - t) / release);
  return 1;
}

// Falls from 1 at t = 0 to about 0.37 at `seconds`, which is a time constant and not a duration.
float Decay(float t, float seconds) {
  return std::exp(-t / seconds);
}

// Phase accumulator for tones whose pitch moves.
struct Oscillator {
  float phase = 0;
  float Sine(float frequency, float rate) {
    // Adding a step per sample, rather than computing frequency * t, keeps the wave continuous
    // while the pitch moves. Phase counts cycles, so dropping whole ones keeps float precision
    // without changing the sine.
    phase += frequency / rate;
    phase -= std::floor(phase);
    return std::sin(kTwoPi * phase);
  }
  // A soft square: bright without the harshness of a hard one.
  float Square(float frequency, float rate) { return std::tanh(3 * Sine(frequency, rate)); }
};

// Calls `sample` with the time in seconds, then normalises. A length of 0.05 s at 44100 Hz gives
// 2205 samples; a fractional count is cut off.
template <class Sample>
SoundClip Render(int rate, float seconds, Sample sample) {
  SoundClip clip;
  clip.sampleRate = rate;
  clip.samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = sample(static_cast<float>(i) / rate);
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  // A silent or empty clip has no peak to divide by and stays as it is. A peak of 2 scales
  // everything by 0.4.
  if (peak > 0)
    for (float& s : clip.samples) s *= kPeak / peak;
  return clip;
}

SoundClip Whistle(int rate) {
  Noise noise(11);
  BandPass breath(rate, 2900, 6);
  Oscillator tone;
  return Render(rate, 0.7f, [&](float t) {
    // The pea in the whistle chops the tone about 30 times a second.
    const float trill = 0.6f + 0.4f * std::sin(kTwoPi * 31 * t);
    // Pitch swings between 2760 and 2940 Hz in step with the trill, so the tone is highest when it
    // is loudest.
    const float pitch = 2850 + 90 * std::sin(kTwoPi * 31 * t);
    const float s = tone.Sine(pitch, rate) * trill + 0.5f * breath.Process(noise.Next());
    return s * Envelope(t, 0.02f, 0.1f, 0.7f);
  });
}

SoundClip Swish(int rate) {
  Noise noise(12);
  BandPass band(rate, 6000, 1.5f);
  return Render(rate, 0.4f, [&](float t) {
    // The band slides from 6000 Hz down to 2400 Hz at 0.4 s, while the half sine below fades the
    // noise in and out.
    band.Tune(6000 - 9000 * t);
    return band.Process(noise.Next()) * std::sin(std::numbers::pi_v<float> * t / 0.4f);
  });
}

// A falling tone plus a short burst of filtered noise. With from = 160 and to = 55, the pitch
// starts at 160 Hz and is near 94 Hz after 0.05 s. The tone's time constant is a quarter of the
// length, so it has dropped to about 2% by the end.
SoundClip Thump(int rate, uint32_t seed, float seconds, float from, float to, float noiseLevel,
                float noiseCutoff) {
  Noise noise(seed);
  LowPass body(rate, noiseCutoff);
  Oscillator tone;
  return Render(rate, seconds, [&](float t) {
    const float pitch = to + (from - to) * Decay(t, 0.05f);
    return tone.Sine(pitch, rate) * Decay(t, seconds / 4) +
           noiseLevel * body.Process(noise.Next()) * Decay(t, 0.04f);
  });
}

SoundClip DunkSlam(int rate) {
  Noise noise(14);
  LowPass hit(rate, 800);
  std::vector<Oscillator> partials(4);
  // A rim rings with inharmonic partials; the high ones die first.
  constexpr float kFrequencies[4] = {523, 1247, 2153, 3389};
  // Time constants in seconds, paired by index with kFrequencies.
  constexpr float kDecays[4] = {0.35f, 0.22f, 0.12f, 0.07f};
  Oscillator thump;
  return Render(rate, 0.9f, [&](float t) {
    float s = 0;
    for (int i = 0; i < 4; ++i) s += partials[i].Sine(kFrequencies[i], rate) * Decay(t, kDecays[i]);
    s += 1.5f * thump.Sine(70, rate) * Decay(t, 0.08f);
    return s + 2 * hit.Process(noise.Next()) * Decay(t, 0.03f);
  });
}

// Notes at given start times, each with its own length.
struct Note {
  float start;
  float frequency;
  float length;
};

SoundClip Melody(int rate, float seconds, const std::vector<Note>& notes, float vibrato) {
  // Each note has its own oscillator, so overlapping notes don't advance each other's phase.
  std::vector<Oscillator> voices(notes.size());
  return Render(rate, seconds, [&](float t) {
    float s = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      const Note& n = notes[i];
      const float local = t - n.start;
      if (local < 0 || local > n.length) continue;
      // Vibrato depth grows over a note's first second, so short notes stay nearly steady. At 0.02
      // the pitch moves by at most 2% either way.
      const float wobble = 1 + vibrato * std::sin(kTwoPi * 5.5f * local) * std::min(1.0f, local);
      s += voices[i].Square(n.frequency * wobble, rate) * Envelope(local, 0.01f, 0.08f, n.length);
    }
    return s;
  });
}

SoundClip WinFanfare(int rate) {
  return Melody(rate, 1.5f,
                {{0, 523.3f, 0.16f},
                 {0.15f, 659.3f, 0.16f},
                 {0.3f, 784, 0.16f},
                 {0.45f, 1046.5f, 1.0f},
                 {0.45f, 784, 1.0f},
                 {0.45f, 659.3f, 1.0f}},
                0.004f);
}

SoundClip LoseSting(int rate) {
  return Melody(
      rate, 1.9f,
      {{0, 392, 0.35f}, {0.38f, 370, 0.35f}, {0.76f, 349.2f, 0.35f}, {1.14f, 329.6f, 0.7f}}, 0.02f);
}

// Many voices: noise through a few moving vowel-like bands, swelling and fading.
SoundClip Crowd(int rate, uint32_t seed, float seconds, float low, float high, float fall) {
  Noise noise(seed);
  std::vector<BandPass> bands;
  // Five centres spread evenly from low to high: 400 and 2600 give 400, 950, 1500, 2050 and 2600
  // Hz.
  for (int i = 0; i < 5; ++i) bands.emplace_back(rate, low + (high - low) * i / 4.0f, 3);
  Oscillator sway;
  return Render(rate, seconds, [&](float t) {
    // Drawn once per sample, so the bands all filter the same noise.
    const float n = noise.Next();
    float s = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
      // A positive `fall` lowers the bands over the clip and a negative one raises them: 0.35 ends
      // at 0.65 of the starting centres, -0.15 at 1.15.
      const float drift = 1 - fall * t / seconds;
      bands[i].Tune((low + (high - low) * static_cast<float>(i) / 4) * drift);
      s += bands[i].Process(n);
    }
    const float swell = 0.8f + 0.2f * sway.Sine(3.1f, rate);
    return s * swell * Envelope(t, seconds * 0.25f, seconds * 0.45f, seconds);
  });
}

SoundClip Coin(int rate) {
  Oscillator first, second;
  return Render(rate, 0.4f, [&](float t) {
    const float a = t < 0.07f ? first.Square(987.8f, rate) * Decay(t, 0.05f) : 0;
    // Decay time restarts at 0.07 s so that the second note enters at full level.
    const float b = t >= 0.07f ? second.Square(1318.5f, rate) * Decay(t - 0.07f, 0.1f) : 0;
    return a + b;
  });
}

SoundClip Click(int rate) {
  Oscillator tick;
  return Render(rate, 0.05f, [&](float t) { return tick.Sine(1600, rate) * Decay(t, 0.008f); });
}

}  // namespace

SoundClip SynthesizeSound(SoundId id, int rate) {
  switch (id) {
    case SoundId::Whistle:
      return Whistle(rate);
    case SoundId::Swish:
      return Swish(rate);
    case SoundId::BlockThud:
      return Thump(rate, 13, 0.3f, 160, 55, 1.2f, 600);
    case SoundId::DunkSlam:
      return DunkSlam(rate);
    case SoundId::Collision:
      return Thump(rate, 15, 0.25f, 220, 90, 2, 1500);
    case SoundId::WinFanfare:
      return WinFanfare(rate);
    case SoundId::LoseSting:
      return LoseSting(rate);
    case SoundId::CrowdCheer:
      return Crowd(rate, 18, 2.5f, 400, 2600, -0.15f);
    case SoundId::CrowdGroan:
      return Crowd(rate, 19, 1.8f, 180, 700, 0.35f);
    case SoundId::Coin:
      return Coin(rate);
    case SoundId::Click:
      return Click(rate);
    case SoundId::kCount:
      break;
  }
  // Reached for kCount or a value outside the enum: a clip with the requested rate and no samples.
  return SoundClip{rate, {}};
}

}  // namespace rg
