#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace rg {

class Object;

// Local pose relative to the parent. The world pose is derived from it and
// kept until the chain it hangs from changes: a write, a re-parent or a change
// of an ancestor marks this transform and its subtree stale, and the next read
// of the pose recomposes it from its (by then fresh) parent.
//
// Marking also moves the world version on, for every transform whose version
// or pose has been read since its last change ("seen"). Invariants: a fresh
// transform has fresh ancestors, and a seen one has seen ancestors; so an
// unseen one is stale with its whole subtree, and marking stops there.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  // A copy would keep a cache that nothing marks stale.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  // Both at once: one change to the subtree instead of two.
  void SetLocalPose(Vec3 p, Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const { return Pose().position; }
  Quat rotation() const { return Pose().rotation; }
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  // Product of the scales up the hierarchy (ignores skew, as the name says).
  Vec3 lossyScale() const { return Pose().scale; }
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
  // Changes whenever the world pose may have changed (a write here or above,
  // a new parent): one comparison instead of a walk up the hierarchy. Reading
  // it leaves the pose as it is (stale or not): physics reads the versions of
  // bones whose world poses nothing else reads.
  std::uint64_t worldVersion() const {
    if (!seen_) See();
    return worldVersion_;
  }

  // The owner's parent changed (called by whatever relinks the hierarchy):
  // its world pose and its subtree's are stale.
  void OnParentChanged() { MarkStale(); }

 private:
  struct WorldPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };

  const WorldPose& Pose() const {
    if (stale_) Recompose();
    return world_;
  }
  void Recompose() const;
  void See() const;
  const Mat4& Matrix() const;
  const Mat4& InverseMatrix() const;
  const Transform* ParentTransform() const;
  Mat4 LocalMatrix() const;
  void Written();
  void MarkStale();

  Object& owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  unsigned version_ = 0;

  // The cache, filled on demand from const readers.
  mutable WorldPose world_;
  mutable Mat4 matrix_{1};
  mutable Mat4 inverse_{1};
  mutable std::uint64_t worldVersion_ = 0;
  mutable bool stale_ = true;
  mutable bool seen_ = false;  // see the class comment
  mutable bool haveMatrix_ = false;
  mutable bool haveInverse_ = false;
};

}  // namespace rg
