#pragma once

// Internal to the physics layer: where a kinematic body can meet a body that
// physics moves.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/PhysicsLayers.h"

namespace rg::detail {

struct BodyRecord;

// A kinematic body meets only dynamic bodies (statics and other kinematic
// bodies pass through it), so one moved far from every dynamic body, awake or
// asleep, and from the triggers riding on them needs neither bounds nor a
// velocity in the step: the broadphase would find nothing for it. The reach
// is gathered once a step, as a box per puppet (the bodies sharing an ignore
// group) or per lone body, grown by what it can travel in the step and a
// margin well beyond the broadphase's.
class KinematicReach {
 public:
  void Gather(const std::vector<BodyRecord*>& bodies, const LayerMatrix& layers, btScalar dt);
  // Whether a kinematic body with these bounds, layer and ignore group could
  // meet one of the dynamic bodies gathered.
  bool Reaches(const btVector3& min, const btVector3& max, int layer, int group) const;

 private:
  struct Box {
    btVector3 min, max;
    int group = 0;
    LayerMask meets = 0;  // the layers its bodies collide with
  };
  std::vector<Box> boxes_;
};

}  // namespace rg::detail
