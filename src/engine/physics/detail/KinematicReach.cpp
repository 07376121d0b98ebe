#include "engine/physics/detail/KinematicReach.h"

#include "engine/physics/detail/Simulation.h"

namespace rg::detail {
namespace {

constexpr btScalar kReachMargin = 0.25f;  // metres, past the broadphase's own margin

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

bool KinematicReach::Reaches(const btVector3& min, const btVector3& max, int layer,
                             int group) const {
  for (const Box& box : boxes_) {
    if (group != 0 && box.group == group) continue;
    if (!(box.meets & LayerBit(layer))) continue;
    if (TestAabbAgainstAabb2(min, max, box.min, box.max)) return true;
  }
  return false;
}

}  // namespace rg::detail
