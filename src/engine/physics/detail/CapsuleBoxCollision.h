#pragma once

// Internal to the physics layer: contacts between a capsule and a box.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace rg::detail {

// The closest points of a segment and a box centred at the origin with half
// extents `half` (all in the box's frame), or none when the segment passes
// through the box.
struct SegmentBoxClosest {
  btVector3 onSegment, onBox;
};
std::optional<SegmentBoxClosest> ClosestSegmentBox(const btVector3& from, const btVector3& to,
                                                   const btVector3& half);

// Bullet's general convex test (GJK) is most of the contact cost of a heap of
// limp puppets: their capsules lying on the floor's boxes. The distance from
// a capsule's axis to a box has a closed form, which this uses; a capsule
// whose axis has gone into the box (a deep, fast hit) goes to Bullet's own
// test instead, unless one of the two is a trigger, which only has to know
// that they overlap. Like Bullet's test it gives one point a step, which the pair's
// manifold keeps with the earlier ones.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* box,
                      bool swapped, btCollisionAlgorithmCreateFunc& deep);
  ~CapsuleBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Registers the algorithm for capsule-box pairs both ways round; Bullet's
  // own convex test from `configuration` serves the deep hits.
  struct Registration {
    explicit Registration(btCollisionConfiguration& configuration);
    void Install(btCollisionDispatcher& dispatcher);

    struct Create : btCollisionAlgorithmCreateFunc {
      btCollisionAlgorithmCreateFunc* deep = nullptr;
      btCollisionAlgorithm* CreateCollisionAlgorithm(
          btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
          const btCollisionObjectWrapper* body1) override;
    };
    Create capsuleFirst, boxFirst;
  };

 private:
  // Bullet's own test for the pair, handed it in the order a, b (kept from the first call).
  btCollisionAlgorithm* Deep(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);

  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
  bool swapped_;
  btCollisionAlgorithmCreateFunc& deepCreate_;
  btCollisionAlgorithm* deep_ = nullptr;
};

}  // namespace rg::detail
