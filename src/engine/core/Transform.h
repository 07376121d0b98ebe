#pragma once

#include "engine/core/Math.h"

namespace rg {

class Object;

// Local pose relative to the parent; world values are derived on request.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  // Product of the scales up the hierarchy (ignores skew, as the name says).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(Vec3 world, Quat rotation);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // Bumped by every write to this transform; systems that mirror poses
  // (physics) compare it to notice a pose set from outside.
  unsigned version() const { return version_; }

 private:
  Mat4 LocalMatrix() const;
  Mat4 ParentToWorld() const;
  Quat ParentRotation() const;

  Object& owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  unsigned version_ = 0;
};

}  // namespace rg
