/*
 * Hands Bullet's solver a muscle as three angular rows, one per world axis. Drive and Relax set
 * the goal and impulse limit between steps; getInfo1 and getInfo2 read them during one.
 */
#include "engine/physics/detail/MuscleConstraint.h"

namespace rg::detail {
namespace {

// The rotation vector (axis × angle, radians) of the shortest turn q.
btVector3 RotationVector(btQuaternion q) {
  // q and -q are the same rotation; w >= 0 selects the turn of at most 180 degrees.
  if (q.w() < 0) q = -q;
  const btVector3 v(q.x(), q.y(), q.z());
  const btScalar s = v.length();
  if (s < 1e-6f) return 2 * v;
  return v * (2 * btAtan2(s, q.w()) / s);
}

}  // namespace

MuscleConstraint::MuscleConstraint(btRigidBody& body, btRigidBody& reference)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, body, reference) {}

bool MuscleConstraint::Drive(const btQuaternion& targetInReference, btScalar maxTorque,
                             btScalar stepSeconds) {
  const btScalar maxImpulse = btMax(maxTorque, btScalar(0)) * stepSeconds;
  // Compared before the fields are overwritten; a new target without torque changes nothing, so it
  // wakes no body.
  const bool changed =
      maxImpulse != maxImpulse_ || (maxImpulse > 0 && !(targetInReference == target_));
  target_ = targetInReference;
  maxImpulse_ = maxImpulse;
  return changed;
}

bool MuscleConstraint::Relax() {
  const bool changed = maxImpulse_ > 0;
  maxImpulse_ = 0;
  return changed;
}

void MuscleConstraint::getInfo1(btConstraintInfo1* info) {
  info->m_numConstraintRows = active() ? 3 : 0;
  info->nub = 0;
}

void MuscleConstraint::getInfo2(btConstraintInfo2* info) {
  const btQuaternion wanted = m_rbB.getOrientation() * target_;
  // A 0.1 radian gap at 60 steps a second asks for 6 radians a second.
  const btVector3 spin = RotationVector(wanted * m_rbA.getOrientation().inverse()) * info->fps;
  for (int axis = 0; axis < 3; ++axis) {
    const int row = axis * info->rowskip;
    info->m_J1angularAxis[row + axis] = 1;
    info->m_J2angularAxis[row + axis] = -1;
    info->m_constraintError[row] = spin[axis];
    info->m_lowerLimit[row] = -maxImpulse_;
    info->m_upperLimit[row] = maxImpulse_;
  }
}

}  // namespace rg::detail
