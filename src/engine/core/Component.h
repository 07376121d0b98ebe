#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Inspector.h"
#include "engine/core/Routine.h"

namespace rg {

class Object;
class Transform;
class World;

// Behaviour attached to an object. The world calls, in this order of a
// component's life: OnCreate (once, when its object is first active; for a
// scene or template every OnCreate runs before any OnEnable, and every OnEnable
// before any OnStart), OnEnable / OnDisable (activity changes), OnStart (before
// its first OnFrame), then per frame OnPhysicsStep (zero or more times, fixed
// step), OnFrame, OnLateFrame; OnDestroy last. Contact callbacks come from the
// physics layer after each step.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) : std::enable_shared_from_this<Component>() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The class name the driver and the inspector use ("BallController").
  virtual std::string_view TypeName() const = 0;
  virtual void Describe(Inspector&) {}
  // A copy for duplicating a live object; components that cannot be copied return none.
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const;

  RoutineHandle StartRoutine(Routine routine);
  // Stopping an empty or finished handle does nothing.
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  virtual void OnContactStart(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerStart(const Contact&) {}
  virtual void OnTriggerEnd(const Contact&) {}

 private:
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<RoutineHandle> routines_;
};

// Gives a component a Clone() that copies its fields.
template <class Derived>
class Copyable : public Component {
 public:
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

// The rule for class-wide singletons: a newcomer destroys its own object when a
// live instance exists. Returns whether `self` became the instance.
template <class T>
bool ClaimInstance(Ref<T>& instance, T* self);

}  // namespace rg
