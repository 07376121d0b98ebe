#include "engine/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Simulation.h"

namespace rg::detail {
namespace {

// A contact offset: points closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;

Object* BodyObjectOf(const ColliderRecord& record) {
  return record.body ? &record.body->component->object() : &record.component->object();
}

Vec3 VelocityOf(const ColliderRecord& record) {
  return record.body ? Simulation::ToVec3(record.body->body->getLinearVelocity()) : Vec3(0);
}

// The physics layer's own components never answer a contact (exactly these
// types: a class made from one of them might).
bool Silent(const Component& c) {
  const std::type_info& type = typeid(c);
  return type == typeid(RigidBody) || type == typeid(BoxCollider) ||
         type == typeid(SphereCollider) || type == typeid(CapsuleCollider) ||
         type == typeid(CharacterJoint) || type == typeid(RagdollController) ||
         type == typeid(ConstantForce);
}

bool AnyListener(const Object& object) {
  for (const auto& c : object.components())
    if (!Silent(*c)) return true;
  return false;
}

// Whether any component may hear the collider's side of a contact. Judged
// again whenever its objects gain a component (components are only ever
// added) or it moves to another body; a disabled one still counts.
bool Listened(ColliderRecord& record) {
  const Object& own = record.component->object();
  const Object* body = BodyObjectOf(record);
  const std::size_t components =
      own.components().size() + (body != &own ? body->components().size() : 0);
  if (components != record.judgedComponents || body != record.judgedBody) {
    record.judgedComponents = components;
    record.judgedBody = body;
    record.listened = AnyListener(own) || (body != &own && AnyListener(*body));
  }
  return record.listened;
}

// Whether a stay on the collider's side may reach a component that hears it.
// Every component of an object that is told of contacts learns at its first
// stay whether it hears them, the physics layer's own included.
bool HearsStay(const ColliderRecord& record) {
  const auto hears = [](const Object& object) {
    for (const auto& c : object.components())
      if (c->hearsContactStay()) return true;
    return false;
  };
  const Object& own = record.component->object();
  const Object* body = BodyObjectOf(record);
  return hears(own) || (body != &own && hears(*body));
}

template <class Call>
void CallComponents(Object* object, Call&& call) {
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
  // Held, in case a callback destroys it outside a frame. Components are only
  // ever added (those added by a callback wait for the next contact) and are
  // flagged, not freed, when destroyed, so the indices hold.
  const std::shared_ptr<Object> alive = object->shared_from_this();
  const size_t count = object->components().size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *object->components()[i];
    if (c.isActiveAndEnabled()) call(c);
  }
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
  Collect(dispatcher);
  Compare();
  touching_.swap(found_);
  DeliverAll();
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  foundPoints_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const Participant* p0 = ParticipantOf(m->getBody0());
    const Participant* p1 = ParticipantOf(m->getBody1());
    if (!p0 || !p1) continue;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderRecord* c0 = ColliderAt(*p0, pt.m_index0);
      ColliderRecord* c1 = ColliderAt(*p1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points from body 1 to body 0.
      Vec3 normal = Simulation::ToVec3(pt.m_normalWorldOnB);
      if (c0->id > c1->id) {
        std::swap(c0, c1);
        normal = -normal;
      }
      // A pair nobody hears still starts and ends (for a listener added
      // later), but one of its points is enough.
      if (!foundPoints_.empty() && foundPoints_.back().pair.ra == c0 &&
          foundPoints_.back().pair.rb == c1 && !Listened(*c0) && !Listened(*c1))
        continue;
      Found& f = foundPoints_.emplace_back();
      f.pair = {c0->id, c1->id, c0, c1};
      f.pair.trigger = c0->component->isTrigger() || c1->component->isTrigger();
      f.order = static_cast<int>(foundPoints_.size());
      f.point.point = (Simulation::ToVec3(pt.getPositionWorldOnA()) +
                       Simulation::ToVec3(pt.getPositionWorldOnB())) *
                      0.5f;
      f.point.normal = normal;
    }
  }
  // One pair from all its points, over several manifold points and manifolds.
  std::sort(foundPoints_.begin(), foundPoints_.end(), [](const Found& x, const Found& y) {
    return x.pair < y.pair || (!(y.pair < x.pair) && x.order < y.order);
  });
  found_.clear();
  points_.clear();
  for (const Found& f : foundPoints_) {
    if (found_.empty() || found_.back() < f.pair) {
      found_.push_back(f.pair);
      found_.back().firstPoint = static_cast<int>(points_.size());
    }
    points_.push_back(f.point);
    ++found_.back().pointCount;
  }
}

// Walks this step's pairs and the last step's side by side (both sorted).
void ContactTracker::Compare() {
  size_t i = 0, j = 0;
  while (i < found_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < found_.size() && found_[i] < touching_[j])) {
      Add(Kind::Start, Kind::TriggerStart, found_[i++], true);
    } else if (i == found_.size() || touching_[j] < found_[i]) {
      Add(Kind::End, Kind::TriggerEnd, touching_[j++], false);
    } else {
      if (!found_[i].trigger) Add(Kind::Stay, Kind::Stay, found_[i], true);
      ++i;
      ++j;
    }
  }
}

// Each side is told only where someone may hear it.
void ContactTracker::Add(Kind solid, Kind trigger, const Pair& pair, bool withPoints) {
  const Kind kind = pair.trigger ? trigger : solid;
  const auto told = [&](ColliderRecord& side) {
    return Listened(side) && (kind != Kind::Stay || HearsStay(side));
  };
  if (told(*pair.ra)) {
    Event& a = NextEvent();
    a.kind = kind;
    FillSide(a, *pair.ra, *pair.rb, pair, withPoints, 1);
  }
  if (told(*pair.rb)) {
    Event& b = NextEvent();
    b.kind = kind;
    FillSide(b, *pair.rb, *pair.ra, pair, withPoints, -1);
  }
}

ContactTracker::Event& ContactTracker::NextEvent() {
  Event& e = events_.emplace_back();
  if (!spareLists_.empty()) {
    e.contact.points = std::move(spareLists_.back());
    spareLists_.pop_back();
  }
  return e;
}

// Everything a callback learns is copied now: callbacks may change or remove
// any collider, and the records are not read again.
void ContactTracker::FillSide(Event& event, const ColliderRecord& self, const ColliderRecord& other,
                              const Pair& pair, bool withPoints, float normalSign) {
  event.self = self.component;
  event.selfBody = BodyObjectOf(self);
  Contact& c = event.contact;
  Object& object = other.component->object();
  c.otherCollider = other.component;
  c.other = &object;
  c.otherBody = BodyObjectOf(other);
  c.otherRoot = &object.root();
  c.otherLayer = object.layer();
  c.otherTag = object.tag();
  if (withPoints)
    for (int k = 0; k < pair.pointCount; ++k) {
      const ContactPoint& p = points_[static_cast<size_t>(pair.firstPoint + k)];
      c.points.push_back({p.point, p.normal * normalSign});
    }
  c.relativeVelocity = VelocityOf(self) - VelocityOf(other);
}

void ContactTracker::DeliverAll() {
  for (const Event& e : events_) {
    Collider* self = e.self.get();
    if (!self) continue;
    auto call = [&](Component& c) {
      switch (e.kind) {
        case Kind::Start:
          c.OnContactStart(e.contact);
          break;
        case Kind::Stay:
          c.OnContactStay(e.contact);
          break;
        case Kind::End:
          c.OnContactEnd(e.contact);
          break;
        case Kind::TriggerStart:
          c.OnTriggerStart(e.contact);
          break;
        case Kind::TriggerEnd:
          c.OnTriggerEnd(e.contact);
          break;
      }
    };
    Object* own = &self->object();
    CallComponents(own, call);
    Object* body = e.selfBody.get();
    if (body != own) CallComponents(body, call);
  }
  for (Event& e : events_) {
    e.contact.points.clear();
    spareLists_.push_back(std::move(e.contact.points));
  }
  events_.clear();
}

void ContactTracker::Forget(std::uint64_t colliderId, bool wakePartners) {
  auto involved = [&](const Pair& p) { return p.a == colliderId || p.b == colliderId; };
  if (wakePartners)
    for (const Pair& p : touching_) {
      if (!involved(p)) continue;
      for (const ColliderRecord* r : {p.ra, p.rb})
        if (r->body && r->body->inWorld) r->body->body->activate(true);
    }
  std::erase_if(touching_, involved);
}

}  // namespace rg::detail
