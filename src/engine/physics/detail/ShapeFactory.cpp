/*
 * Builds Bullet shapes and joint constraints from collider and joint descriptions. Scale is baked
 * into sizes and pivots, since the Bullet transforms used here carry only position and rotation.
 * MakeBodyShape goes first: it makes the shapes and returns the centre offset that the caller
 * stores in the body record, and MakeConstraint needs that offset to express the joint's frames.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"

namespace rg::detail {
namespace {

constexpr float kMinimumExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

float Radians(float degrees) {
  return glm::radians(degrees);
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
  // The height includes both round caps while Bullet wants only the part between them: height 2
  // with radius 0.5 leaves 1.
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& desc, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      // A size of (2, 0, 1) at scale 1 gives half extents (1, 0.001, 0.5), and so a margin of
      // 0.00025.
      const Vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, Vec3(kMinimumExtent));
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      // Bullet keeps the margin inside the box: thin boxes need a thin one.
      box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(
          std::max(desc.radius * std::max({s.x, s.y, s.z}), kMinimumExtent));
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      const float along = s[axis];
      // Bullet's capsule has a round section, so the larger of the two cross scales sets the
      // radius.
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(desc.radius * across, kMinimumExtent);
      // A height below two radii is raised to that, which leaves a sphere.
      return MakeCapsule(radius, std::max(desc.height * along, 2 * radius), axis);
    }
  }
  return nullptr;
}

BodyShape MakeBodyShape(BodyRecord& record, const WorldFrame& bodyFrame) {
  BodyShape result;
  const Object& bodyObject = record.component->object();
  // Assigning a new shape frees the old one, so the body must be out of the world by now, as
  // BuildBody sees to.
  for (ColliderRecord* c : record.solids) {
    c->scale = FrameOf(c->component->object()).scale;
    c->shape = MakeShape(c->component->Shape(), c->scale);
  }
  if (record.solids.empty()) return result;
  if (record.solids.size() == 1 && &record.solids[0]->component->object() == &bodyObject) {
    const Vec3 center = bodyFrame.scale * record.solids[0]->component->center();
    result.shape = record.solids[0]->shape.get();
    result.centerOffset = btTransform(btQuaternion::getIdentity(), Simulation::ToBullet(center));
    return result;
  }
  result.compound = std::make_unique<btCompoundShape>();
  const btTransform inverseBody =
      Simulation::ToBullet(bodyFrame.position, bodyFrame.rotation).inverse();
  // Child order must match record.solids: ColliderAt uses Bullet's child index to look up the
  // collider there.
  for (ColliderRecord* c : record.solids) {
    const WorldFrame frame = FrameOf(c->component->object());
    const btTransform world =
        Simulation::ToBullet(frame.TransformPoint(c->component->center()), frame.rotation);
    result.compound->addChildShape(inverseBody * world, c->shape.get());
  }
  result.shape = result.compound.get();
  return result;
}

Quat FromTo(Vec3 from, Vec3 to) {
  const float d = glm::dot(from, to);
  if (d > 0.99999f) return Quat(1, 0, 0, 0);
  // Opposite vectors have no usable cross product, so this makes a half turn about a perpendicular
  // axis; the second try serves a `from` along x.
  if (d < -0.99999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // Normalizing halves the angle: x to y gives (1, 0, 0, 1) / sqrt 2, a quarter turn about z.
  return glm::normalize(Quat(1 + d, glm::cross(from, to)));
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointRecord& record, Vec3 parentScale) {
  const CharacterJoint& joint = *record.component;
  const JointLimits& limits = joint.limits();
  btRigidBody& child = *record.child->body;
  btRigidBody& parent = *record.parent->body;
  const bool hinge = limits.kind == JointLimits::Kind::Hinge;
  // Cone: the twist runs along the frame's x axis, put on the bone.
  // Hinge: the hinge turns about the frame's z axis, put on the bone's local x.
  const Quat axisFrame =
      hinge ? EulerToQuat(Vec3(0, 90, 0)) : FromTo(Vec3(1, 0, 0), SafeNormalize(joint.boneAxis()));
  const btTransform inChildObject = Simulation::ToBullet(Vec3(0), axisFrame);
  const btTransform inParentObject = Simulation::ToBullet(
      joint.restPivotInConnected() * parentScale, joint.restRelativeRotation() * axisFrame);
  // Bullet's body frame sits at the centre offset from the object's origin: an offset of (0, 0.5,
  // 0) puts the child's pivot at (0, -0.5, 0).
  const btTransform frameChild = record.child->centerOffset.inverse() * inChildObject;
  const btTransform frameParent = record.parent->centerOffset.inverse() * inParentObject;
  if (hinge) {
    // Negation swaps the ends: limits of 0 to 90 degrees go in as -90 to 0.
    auto h = std::make_unique<btHingeConstraint>(parent, child, frameParent, frameChild);
    // Bullet measures the hinge angle the other way round from the bone's turn.
    h->setLimit(-Radians(limits.hingeHighDegrees), -Radians(limits.hingeLowDegrees));
    return h;
  }
  if (limits.kind == JointLimits::Kind::Ball)
    return std::make_unique<btPoint2PointConstraint>(parent, child, frameParent.getOrigin(),
                                                     frameChild.getOrigin());
  auto cone = std::make_unique<btConeTwistConstraint>(parent, child, frameParent, frameChild);
  // Bullet's first swing span turns about the frame's z axis, the second about y.
  cone->setLimit(Radians(limits.swing2Degrees), Radians(limits.swing1Degrees),
                 Radians(limits.twistDegrees));
  return cone;
}

}  // namespace rg::detail
