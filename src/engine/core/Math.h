#pragma once

// Coordinates: y up, x right, z forward, metres. Euler angles are degrees and
// apply z first, then x, then y; a positive 90° turn about y takes +z to +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};

Quat EulerToQuat(Vec3 degrees);
// Angles in [0, 360).
Vec3 QuatToEuler(Quat rotation);
// The unit vector along v, or zero for a (near) zero vector — never NaN.
Vec3 SafeNormalize(Vec3 v);
Vec2 SafeNormalize(Vec2 v);
float Lerp(float a, float b, float t);
Color Lerp(Color a, Color b, float t);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace rg
