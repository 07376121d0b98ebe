#pragma once

// Internal to the physics layer: which colliders touch, step by step, and the
// callbacks that tell them.

#include <cstdint>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Ref.h"

class btDispatcher;

namespace rg {
class Collider;
class Object;
}  // namespace rg

namespace rg::detail {

struct ColliderRecord;

// After each step it reads the contact points Bullet found, compares the
// touching pairs of colliders with the last step's and tells both colliders of
// each pair: start, stay and end for solid contacts, start and end for
// triggers. A side whose objects carry only the physics layer's own
// components is not told (a heap of limp bones hears nothing), though its
// pairs are still followed. Its buffers and point lists are kept from step to
// step rather than made anew: a busy scene has a hundred touching pairs at
// every step.
class ContactTracker {
 public:
  void Update(btDispatcher& dispatcher);
  // Drops the pairs of a collider leaving the simulation or changing body,
  // waking the bodies it touched when asked.
  void Forget(std::uint64_t colliderId, bool wakePartners);

 private:
  struct Pair {
    std::uint64_t a = 0, b = 0;  // collider ids, a < b
    ColliderRecord* ra = nullptr;
    ColliderRecord* rb = nullptr;
    bool trigger = false;
    int firstPoint = 0;  // in points_, this step's pairs only
    int pointCount = 0;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Found {  // one contact point, before the points of a pair are gathered
    Pair pair;
    int order = 0;
    ContactPoint point;  // normal toward the lower-id collider
  };
  enum class Kind { Start, Stay, End, TriggerStart, TriggerEnd };
  struct Event {
    Kind kind = Kind::Start;
    Ref<Collider> self;
    Ref<Object> selfBody;
    Contact contact;
  };

  void Collect(btDispatcher& dispatcher);
  void Compare();
  void Add(Kind solid, Kind trigger, const Pair& pair, bool withPoints);
  Event& NextEvent();
  void FillSide(Event& event, const ColliderRecord& self, const ColliderRecord& other,
                const Pair& pair, bool withPoints, float normalSign);
  void DeliverAll();

  std::vector<Pair> touching_;  // after the last step, sorted by ids
  std::vector<Pair> found_;     // this step's
  std::vector<Found> foundPoints_;
  std::vector<ContactPoint> points_;
  std::vector<Event> events_;
  std::vector<std::vector<ContactPoint>> spareLists_;  // point storage between steps
};

}  // namespace rg::detail
