#pragma once

#include <string>
#include <vector>

#include "engine/animation/HumanoidPose.h"

namespace rg {

// One key of a bone: its rotation relative to its parent at `time` seconds,
// as Euler angles (degrees, z then x then y).
struct BoneKey {
  float time;
  HumanoidBone bone;
  Vec3 eulerDegrees;
};

struct PelvisKey {
  float time;
  Vec3 offset;  // metres, model frame
};

// A procedural clip: bone keys interpolated smoothly in time. Bones without
// keys stay at rest; a bone with one key holds it.
class AnimationClip {
 public:
  AnimationClip(std::string name, float lengthSeconds, bool loop, std::vector<BoneKey> keys,
                std::vector<PelvisKey> pelvisKeys = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  // Time in seconds from the clip's start; looping clips wrap, others hold their end.
  void Sample(float time, HumanoidPose& pose) const;

 private:
  struct Track {
    std::vector<float> times;
    std::vector<Quat> rotations;
  };
  float LocalTime(float time) const;

  std::string name_;
  float length_;
  bool loop_;
  std::array<Track, kHumanoidBoneCount> tracks_;
  std::vector<PelvisKey> pelvisKeys_;
  std::vector<float> pelvisTimes_;  // of pelvisKeys_, for the search
};

}  // namespace rg
