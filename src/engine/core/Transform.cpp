/*
 * Turns local poses into world poses on demand and caches the results. Setters write local values
 * and go through Written, which marks the subtree stale; readers go through Pose, Matrix or
 * InverseMatrix, which refresh the parent chain first. The world setters convert their argument
 * into the parent's space and then use the local setters.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace rg {

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Written();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  Written();
}

void Transform::SetLocalPose(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  Written();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Written();
}

void Transform::Written() {
  // Moves on with each write, even when MarkStale stops at once because nobody has read the pose
  // since.
  ++version_;
  MarkStale();
}

void Transform::MarkStale() {
  if (!seen_) return;  // the subtree is stale already, its versions moved on
  seen_ = false;
  stale_ = true;
  ++worldVersion_;
  for (int i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().MarkStale();
}

const Transform* Transform::ParentTransform() const {
  const Object* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  // Scale applies to a point first, then rotation, then translation, so the object's own scale
  // does not move its origin.
  Mat4 m = glm::translate(Mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// The same products, in the same order, as composing the chain from the root
// on every query did, so the cached values are those exactly.
void Transform::Recompose() const {
  const Transform* parent = ParentTransform();
  if (parent) {
    const WorldPose& above = parent->Pose();
    // The parent's full matrix places the origin: under an unrotated parent at x = 10 with scale
    // 2, a local x of 3 becomes 16.
    world_.position = Vec3(parent->Matrix() * Vec4(localPosition_, 1));
    world_.rotation = above.rotation * localRotation_;
    world_.scale = above.scale * localScale_;
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  stale_ = false;
  seen_ = true;
  haveMatrix_ = false;
  haveInverse_ = false;
}

// The chain up to the first seen ancestor (whose own ancestors are seen).
void Transform::See() const {
  for (const Transform* t = this; t && !t->seen_; t = t->ParentTransform()) t->seen_ = true;
}

const Mat4& Transform::Matrix() const {
  // This test must come first: MarkStale leaves haveMatrix_ set, and Recompose is what clears it.
  if (stale_) Recompose();
  if (!haveMatrix_) {
    const Transform* parent = ParentTransform();
    matrix_ = parent ? parent->Matrix() * LocalMatrix() : LocalMatrix();
    haveMatrix_ = true;
  }
  return matrix_;
}

const Mat4& Transform::InverseMatrix() const {
  const Mat4& matrix = Matrix();
  if (!haveInverse_) {
    inverse_ = glm::inverse(matrix);
    haveInverse_ = true;
  }
  return inverse_;
}

Mat4 Transform::localToWorld() const {
  return Matrix();
}

Mat4 Transform::worldToLocal() const {
  return InverseMatrix();
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentTransform();
  // The inverse undoes the parent's scale too: under an unrotated parent at x = 10 with scale 2,
  // world x = 14 is stored as 2.
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = ParentTransform();
  SetLocalRotation(parent ? glm::inverse(parent->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(Matrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(InverseMatrix() * Vec4(world, 1));
}

}  // namespace rg
