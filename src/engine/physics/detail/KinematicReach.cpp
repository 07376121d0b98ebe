#include "engine/physics/detail/KinematicReach.h"

#include <algorithm>

#include "engine/physics/detail/Simulation.h"

namespace rg::detail {
namespace {

constexpr btScalar kReachMargin = 0.25f;  // metres, past the broadphase's own margin
// Covers the rounding of a bounding radius against the bounds Bullet works out.
constexpr btScalar kRadiusSlackMetres = 0.01f;

}  // namespace

void KinematicReach::Gather(const std::vector<BodyRecord*>& bodies, const LayerMatrix& layers,
                            btScalar dt) {
  boxes_.clear();
  for (const BodyRecord* record : bodies) {
    if (!record->inWorld || record->kinematic) continue;
    const btRigidBody& body = *record->body;
    btVector3 min, max;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), min, max);
    for (const ColliderRecord* trigger : record->triggers) {  // riding on it, objects of their own
      if (!trigger->object) continue;
      btVector3 triggerMin, triggerMax;
      trigger->object->getCollisionShape()->getAabb(trigger->object->getWorldTransform(),
                                                    triggerMin, triggerMax);
      min.setMin(triggerMin);
      max.setMax(triggerMax);
    }
    const btScalar grow = kReachMargin + body.getLinearVelocity().length() * dt;
    min -= btVector3(grow, grow, grow);
    max += btVector3(grow, grow, grow);
    const int group = record->participant.group;
    const LayerMask meets = layers.CollisionMask(record->participant.layer);
    Box* same = nullptr;
    if (group != 0)
      for (Box& box : boxes_)
        if (box.group == group) same = &box;
    if (!same) {
      boxes_.push_back({min, max, group, meets});
      continue;
    }
    same->min.setMin(min);
    same->max.setMax(max);
    same->meets |= meets;
  }
}

// A body's bounds at a pose lie within its bounding radius of the pose's origin,
// so a puppet whose box of those meets nothing has no body that reaches. The
// moves come parents first: a puppet's bodies mostly follow one another.
void KinematicReach::JudgePuppets(std::vector<Move>& moves) {
  puppets_.clear();
  int last = -1;
  for (Move& move : moves) {
    const BodyRecord& record = *move.record;
    const int group = record.participant.group;
    if (group == 0) continue;
    const btVector3& origin = move.pose.getOrigin();
    const LayerMask layer = LayerBit(record.participant.layer);
    last = FindPuppet(group, last);
    if (last < 0) {
      last = static_cast<int>(puppets_.size());
      puppets_.push_back({origin, origin, record.boundingRadius, group, layer});
    } else {
      Puppet& puppet = puppets_[static_cast<size_t>(last)];
      puppet.min.setMin(origin);
      puppet.max.setMax(origin);
      puppet.radius = std::max(puppet.radius, record.boundingRadius);
      puppet.layers |= layer;
    }
    move.puppet = last;
  }
  for (Puppet& puppet : puppets_) {
    const btScalar r = puppet.radius + kRadiusSlackMetres;
    const btVector3 grow(r, r, r);
    puppet.outOfReach = !Meets(puppet.min - grow, puppet.max + grow, puppet.layers, puppet.group);
  }
}

bool KinematicReach::Reaches(const Move& move) const {
  if (move.puppet >= 0 && puppets_[static_cast<size_t>(move.puppet)].outOfReach) return false;
  const BodyRecord& record = *move.record;
  btVector3 min, max;
  record.body->getCollisionShape()->getAabb(move.pose, min, max);
  return Meets(min, max, LayerBit(record.participant.layer), record.participant.group);
}

bool KinematicReach::Meets(const btVector3& min, const btVector3& max, LayerMask layers,
                           int group) const {
  for (const Box& box : boxes_) {
    if (group != 0 && box.group == group) continue;
    if (!(box.meets & layers)) continue;
    if (TestAabbAgainstAabb2(min, max, box.min, box.max)) return true;
  }
  return false;
}

int KinematicReach::FindPuppet(int group, int last) const {
  if (last >= 0 && puppets_[static_cast<size_t>(last)].group == group) return last;
  for (size_t i = 0; i < puppets_.size(); ++i)
    if (puppets_[i].group == group) return static_cast<int>(i);
  return -1;
}

// The bounds of a shape turned about the origin lie within its centre's
// distance plus its half-diagonal (each row of a rotation is a unit vector).
btScalar KinematicReach::BoundingRadius(const btCollisionShape& shape) {
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  return ((max + min) / 2).length() + ((max - min) / 2).length();
}

}  // namespace rg::detail
