/*
 * Stateless conversions between Euler angles and quaternions, plus normalising and interpolation
 * helpers.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to 360.0f, which must become 0 to stay in
  // range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 QuatToEuler(Quat rotation) {
  // Rotation matrix of Ry·Rx·Rz, read by rows: m[r][c].
  const glm::mat3 columns = glm::mat3_cast(glm::normalize(rotation));
  auto m = [&](int r, int c) { return columns[c][r]; };
  // Rounding can push the entry just past 1, where asin would return NaN.
  const float sinX = std::clamp(-m(1, 2), -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m(0, 2), m(2, 2));
    z = std::atan2(m(1, 0), m(1, 1));
  } else {
    // With x at 90° up or down, y and z turn about the same axis, so z is fixed at 0 and y carries
    // the combined turn.
    y = std::atan2(-m(2, 0), m(0, 0));
    z = 0;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Vec3 SafeNormalize(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec3(0);
}

Vec2 SafeNormalize(Vec2 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec2(0);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float MoveTowards(float current, float target, float maxDelta) {
  // Snapping within maxDelta prevents overshoot: steps of 3 from 0 to 10 go 3, 6, 9, 10.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace rg
