#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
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
// step), OnFrame, OnLateFrame; OnDestroy last. OnBeforeRender runs between frames, each
// time the world is about to be drawn or read as drawn (World::PrepareRender): never in a
// run that draws nothing. Contact callbacks come from the physics layer after each step.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) : std::enable_shared_from_this<Component>() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The class name the driver and the inspector use ("RigidBody").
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
  // The defaults of the per-frame hooks take the component out of their pass (see Pass), so
  // an override never calls them.
  virtual void OnPhysicsStep() { LeavePass(kPhysicsStepPass); }
  virtual void OnFrame() { LeavePass(kFramePass); }
  virtual void OnLateFrame() { LeavePass(kLateFramePass); }
  virtual void OnBeforeRender() { LeavePass(kBeforeRenderPass); }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) { LeavePass(kPausePass); }

  virtual void OnContactStart(const Contact&) {}
  // Its default tells the physics layer that the class hears no stays (see
  // hearsContactStay), so an override never calls it.
  virtual void OnContactStay(const Contact&) { hearsContactStay_ = false; }
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerStart(const Contact&) {}
  virtual void OnTriggerEnd(const Contact&) {}
  // False once the default OnContactStay has run (a class's hooks never change):
  // a touching pair has a stay at every step, not worth making for nobody.
  bool hearsContactStay() const { return hearsContactStay_; }

 private:
  friend class World;
  friend class Object;
  template <class T>
  friend T* ComponentCast(Component* component);

  // The passes the world runs over its components. Most classes leave most hooks alone: the
  // first call of a hook's default tells the world so (a class's hooks never change), and the
  // world stops visiting the component in that pass.
  enum Pass : uint8_t {
    kPhysicsStepPass,
    kFramePass,
    kLateFramePass,
    kBeforeRenderPass,
    kPausePass,
    kPassCount
  };
  void LeavePass(Pass pass) { leftPasses_ |= static_cast<uint8_t>(1u << pass); }
  bool InPass(Pass pass) const { return (leftPasses_ & (1u << pass)) == 0; }
  // A small number per most-derived class, given on first use.
  int ClassNumber() const { return classNumber_ >= 0 ? classNumber_ : NumberClass(); }
  int NumberClass() const;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  uint8_t leftPasses_ = 0;
  bool hearsContactStay_ = true;
  uint64_t serial_ = 0;  // place in the world's creation order
  mutable int classNumber_ = -1;
  std::vector<RoutineHandle> routines_;
};

// What dynamic_cast<T*> gives, without its cost on every call: whether a class is a T is
// worked out once per class and kept (g++ compares type names as strings, and lookups run in
// every frame's hot paths). Main thread only, like the rest of the world.
template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  enum Answer : uint8_t { kUnknown, kIsT, kNotT };
  static std::vector<Answer> answers;  // by class number
  const auto number = static_cast<size_t>(component->ClassNumber());
  if (number >= answers.size()) answers.resize(number + 1, kUnknown);
  if (answers[number] == kUnknown) answers[number] = dynamic_cast<T*>(component) ? kIsT : kNotT;
  if (answers[number] == kNotT) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);  // an interface beside Component
}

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
