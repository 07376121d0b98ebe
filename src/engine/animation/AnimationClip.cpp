/*
 * Turns a flat list of keys into one time-sorted track per bone, and samples all tracks at a given
 * time into a pose. Sorting and the conversion to quaternions happen once in the constructor, so
 * Sample only searches and interpolates. Nothing blends the last key into the first, so a looping
 * clip moves without a jump only if those keys match.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {

// Eases in and out of every key, so that procedural poses move like a body.
float Smooth(float u) {
  // Maps 0 to 0 and 1 to 1 with zero slope at both ends; 0.25 becomes about 0.156.
  return u * u * (3 - 2 * u);
}

// The segment [i, i + 1] holding t, and how far along it t lies.
template <class Times>
std::pair<size_t, float> Locate(const Times& times, float t) {
  // Times must be sorted and not empty. From the last key on, the index has no successor, so
  // callers test i + 1 before using it.
  if (t <= times.front()) return {0, 0.0f};
  if (t >= times.back()) return {times.size() - 1, 0.0f};
  // The last key at or before t. For times 0, 1, 3 and t = 1.5 this is key 1, a quarter of the way
  // along. Of several keys at the same time, the last one wins.
  const size_t i =
      static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  return {i, span > 0 ? Smooth((t - times[i]) / span) : 0.0f};
}

}  // namespace

// The length is kept at 1 ms or more because it is used as a divisor. The sorts are stable, so
// keys with equal times stay in the order given.
AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop,
                             std::vector<BoneKey> keys, std::vector<PelvisKey> pelvisKeys)
    : name_(std::move(name)),
      length_(std::max(lengthSeconds, 1e-3f)),
      loop_(loop),
      pelvisKeys_(std::move(pelvisKeys)) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
  for (const BoneKey& key : keys) {
    Track& track = tracks_[BoneIndex(key.bone)];
    track.times.push_back(key.time);
    track.rotations.push_back(EulerToQuat(key.eulerDegrees));
  }
  std::stable_sort(pelvisKeys_.begin(), pelvisKeys_.end(),
                   [](const PelvisKey& a, const PelvisKey& b) { return a.time < b.time; });
  for (const PelvisKey& key : pelvisKeys_) pelvisTimes_.push_back(key.time);
}

float AnimationClip::LocalTime(float time) const {
  if (loop_) {
    // fmod keeps the sign of the time: with length 2, a time of -0.5 stays -0.5 and is moved to
    // 1.5.
    const float t = std::fmod(time, length_);
    return t < 0 ? t + length_ : t;
  }
  return std::clamp(time, 0.0f, length_);
}

void AnimationClip::Sample(float time, HumanoidPose& pose) const {
  const float t = LocalTime(time);
  for (size_t b = 0; b < tracks_.size(); ++b) {
    const Track& track = tracks_[b];
    if (track.times.empty()) {
      // The identity rotation is written out, so nothing the caller's pose held before survives.
      pose.rotations[b] = Quat(1, 0, 0, 0);
      continue;
    }
    const auto [i, u] = Locate(track.times, t);
    pose.rotations[b] = i + 1 < track.rotations.size()
                            ? glm::slerp(track.rotations[i], track.rotations[i + 1], u)
                            : track.rotations[i];
  }
  pose.pelvisOffset = Vec3(0);
  if (pelvisKeys_.empty()) return;
  const auto [i, u] = Locate(pelvisTimes_, t);
  pose.pelvisOffset =
      i + 1 < pelvisKeys_.size()
          ? pelvisKeys_[i].offset + (pelvisKeys_[i + 1].offset - pelvisKeys_[i].offset) * u
          : pelvisKeys_[i].offset;
}

}  // namespace rg
