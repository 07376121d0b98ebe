#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace rg {

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++version_;
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++version_;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::ParentToWorld() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().localToWorld() : Mat4(1);
}

Quat Transform::ParentRotation() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().rotation() : Quat(1, 0, 0, 0);
}

Mat4 Transform::localToWorld() const {
  return ParentToWorld() * LocalMatrix();
}

Mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return ParentRotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  const Object* parent = owner_.parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(glm::inverse(ParentRotation()) * world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

}  // namespace rg
