#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumKey.h"

namespace rg {

class SoundList;
// A sound of the registered list, by its place in it.
using SoundKey = EnumKey<SoundList>;

// Mono samples in -1..1 at `sampleRate` frames per second.
struct SoundClip {
  int sampleRate = 44100;
  std::vector<float> samples;

  double durationSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
  }
};

// The game's sounds: each one's name and how to draw it. The game registers them when it starts;
// they are drawn only when something needs their samples (a sound device, a clip's length).
class SoundList {
 public:
  struct Entry {
    std::string name;
    std::function<SoundClip(int sampleRate)> synthesize;
  };
  static constexpr int kSampleRate = 44100;

  static void Register(std::vector<Entry> sounds);
  static int count();
  // "Unknown" for a key outside the list (logs, the automation driver).
  static std::string_view Name(SoundKey sound);
  // Every sound, drawn once for the whole process (the sounds never change once drawn).
  static std::shared_ptr<const std::vector<SoundClip>> Clips();
};

}  // namespace rg
