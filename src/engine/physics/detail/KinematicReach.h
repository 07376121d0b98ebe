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
//
// A kinematic puppet is first judged whole, from where its bodies go and how
// far their shapes stretch: one out of reach as a whole (a queue of
// characters animating in place) has no body's bounds worked out.
class KinematicReach {
 public:
  // A kinematic body going to `pose` this step.
  struct Move {
    BodyRecord* record = nullptr;
    btTransform pose;
    int puppet = -1;  // set by JudgePuppets
  };

  void Gather(const std::vector<BodyRecord*>& bodies, const LayerMatrix& layers, btScalar dt);
  // After Gather: marks the moves of the puppets out of reach as a whole.
  void JudgePuppets(std::vector<Move>& moves);
  // Whether the move could meet one of the dynamic bodies gathered.
  bool Reaches(const Move& move) const;

  // How far the shape's bounds stretch from the body's origin, however it turns.
  static btScalar BoundingRadius(const btCollisionShape& shape);

 private:
  struct Box {
    btVector3 min, max;
    int group = 0;
    LayerMask meets = 0;  // the layers its bodies collide with
  };
  // Where the bodies of one kinematic puppet go, and the largest bounding
  // radius among them.
  struct Puppet {
    btVector3 min, max;
    btScalar radius = 0;
    int group = 0;
    LayerMask layers = 0;
    bool outOfReach = false;
  };

  bool Meets(const btVector3& min, const btVector3& max, LayerMask layers, int group) const;
  int FindPuppet(int group, int last) const;

  std::vector<Box> boxes_;
  std::vector<Puppet> puppets_;
};

}  // namespace rg::detail
