#include "engine/physics/detail/CapsuleBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <new>

namespace rg::detail {
namespace {

constexpr btScalar kParallel = 1e-7f;  // an axis along which the segment does not advance

btVector3 Clamp(const btVector3& p, const btVector3& half) {
  return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
          std::clamp(p.z(), -half.z(), half.z())};
}

btScalar DistanceToBox(const btVector3& p, const btVector3& half) {
  return (p - Clamp(p, half)).length();
}

// The face of the box nearest a point inside it.
struct FaceHit {
  btVector3 normal, onFace;
  btScalar depth;  // of the point below the face
};
FaceHit NearestFace(const btVector3& p, const btVector3& half) {
  int nearest = 0;
  for (int axis = 1; axis < 3; ++axis)
    if (half[axis] - btFabs(p[axis]) < half[nearest] - btFabs(p[nearest])) nearest = axis;
  const btScalar side = p[nearest] < 0 ? -1 : 1;
  FaceHit hit{btVector3(0, 0, 0), p, half[nearest] - btFabs(p[nearest])};
  hit.normal[nearest] = side;
  hit.onFace[nearest] = side * half[nearest];
  return hit;
}

}  // namespace

// Where the segment crosses the planes of the box's faces it changes, axis by
// axis, between below, within and above the box's slab; between two such cuts
// the squared distance is a quadratic in the segment's parameter, whose least
// value has a closed form.
std::optional<SegmentBoxClosest> ClosestSegmentBox(const btVector3& from, const btVector3& to,
                                                   const btVector3& half) {
  const btVector3 d = to - from;
  btScalar cuts[8] = {0, 1};  // 1 stays last: every cut lies below it
  int count = 2;
  for (int axis = 0; axis < 3; ++axis) {
    if (btFabs(d[axis]) < kParallel) continue;
    for (const btScalar face : {-half[axis], half[axis]}) {
      const btScalar t = (face - from[axis]) / d[axis];
      if (!(t > 0 && t < 1)) continue;
      int at = count++;  // kept in order as they come: at most six
      for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  std::optional<SegmentBoxClosest> best;
  btScalar bestDistance = BT_LARGE_FLOAT;
  for (int k = 0; k + 1 < count; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    const btVector3 middle = from + d * ((lo + hi) / 2);
    btScalar slope = 0, curve = 0;  // of the squared distance: 2 slope t + curve t² + const
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
      btScalar face;
      if (middle[axis] > half[axis])
        face = half[axis];
      else if (middle[axis] < -half[axis])
        face = -half[axis];
      else
        continue;
      outside = true;
      slope += (from[axis] - face) * d[axis];
      curve += d[axis] * d[axis];
    }
    if (!outside) return std::nullopt;  // this stretch runs inside the box
    const btScalar t = curve > 0 ? std::clamp(-slope / curve, lo, hi) : lo;
    const btVector3 p = from + d * t;
    const btScalar distance = DistanceToBox(p, half);
    if (distance >= bestDistance) continue;
    bestDistance = distance;
    best = SegmentBoxClosest{p, Clamp(p, half)};
  }
  if (best && bestDistance <= 0) return std::nullopt;
  return best;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* capsule,
                                         const btCollisionObjectWrapper* box, bool swapped,
                                         btCollisionAlgorithmCreateFunc& deep)
    : btActivatingCollisionAlgorithm(info, capsule, box),
      manifold_(info.m_manifold),
      swapped_(swapped),
      deepCreate_(deep) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (deep_) {
    deep_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(deep_);
  }
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::Deep(const btCollisionObjectWrapper* a,
                                                const btCollisionObjectWrapper* b) {
  if (!deep_) {
    btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
    info.m_manifold = manifold_;
    deep_ = deepCreate_.CreateCollisionAlgorithm(info, a, b);
  }
  return deep_;
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
  if (!manifold_) {
    manifold_ = m_dispatcher->getNewManifold(capsuleWrap->getCollisionObject(),
                                             boxWrap->getCollisionObject());
    ownManifold_ = true;
  }
  result->setPersistentManifold(manifold_);
  const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
  const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const btTransform& boxPose = boxWrap->getWorldTransform();
  const btTransform& capsulePose = capsuleWrap->getWorldTransform();
  btVector3 axis(0, 0, 0);
  axis[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btVector3 from = boxPose.invXform(capsulePose(-axis));
  const btVector3 to = boxPose.invXform(capsulePose(axis));
  const btVector3 half = box.getHalfExtentsWithMargin();
  const auto closest = ClosestSegmentBox(from, to, half);
  // The manifold's points are given on its second body, here the box unless a
  // manifold handed down (a compound's) holds the pair the other way round.
  const bool boxIsB = manifold_->getBody1() == boxWrap->getCollisionObject();
  const bool pushes = capsuleWrap->getCollisionObject()->hasContactResponse() &&
                      boxWrap->getCollisionObject()->hasContactResponse();
  if (!closest && pushes) {
    // Bullet's test gives them on the second body it is handed.
    if (boxIsB)
      Deep(capsuleWrap, boxWrap)->processCollision(capsuleWrap, boxWrap, info, result);
    else
      Deep(boxWrap, capsuleWrap)->processCollision(boxWrap, capsuleWrap, info, result);
  } else {
    // In the box's frame: the normal from the box out, the point on its surface.
    btVector3 normal, onBox;
    btScalar depth;
    if (closest) {
      const btVector3 gap = closest->onSegment - closest->onBox;
      const btScalar distance = gap.length();
      normal = gap / distance;
      onBox = closest->onBox;
      depth = distance - capsule.getRadius();
    } else {
      // A trigger only has to know that the two overlap: a capsule whose axis
      // is inside (a character walking through another's trigger box) is
      // met through the face nearest its middle, not by Bullet's deep test.
      const FaceHit face = NearestFace(Clamp((from + to) / 2, half), half);
      normal = face.normal;
      onBox = face.onFace;
      depth = -face.depth - capsule.getRadius();
    }
    if (depth <= manifold_->getContactBreakingThreshold()) {
      const btVector3 worldNormal = boxPose.getBasis() * normal;
      const btVector3 worldOnBox = boxPose(onBox);
      if (boxIsB)
        result->addContactPoint(worldNormal, worldOnBox, depth);
      else
        result->addContactPoint(-worldNormal, worldOnBox + worldNormal * depth, depth);
    }
  }
  if (ownManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

CapsuleBoxAlgorithm::Registration::Registration(btCollisionConfiguration& configuration) {
  capsuleFirst.deep = boxFirst.deep =
      configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  boxFirst.m_swapped = true;
}

void CapsuleBoxAlgorithm::Registration::Install(btCollisionDispatcher& dispatcher) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                         &capsuleFirst);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::Registration::Create::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  if (m_swapped) return new (memory) CapsuleBoxAlgorithm(info, body1, body0, true, *deep);
  return new (memory) CapsuleBoxAlgorithm(info, body0, body1, false, *deep);
}

}  // namespace rg::detail
