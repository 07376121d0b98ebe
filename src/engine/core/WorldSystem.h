#pragma once

namespace rg {

class Object;

// An engine system driven by the world's frame (physics, animation sampling,
// rendering). Systems see objects; components never see systems directly.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // After the start pass, before physics and the frame updates (UI input).
  virtual void BeforeFrame() {}
  // After the components' physics-step callbacks: simulate one fixed step and
  // deliver the contacts it produced.
  virtual void AfterPhysicsStep(float /*fixedDeltaTime*/) {}
  // After the late-frame callbacks, before end-of-frame waits (drawing).
  virtual void AfterFrame() {}
  // An object (and so its subtree) was just asked to be destroyed.
  virtual void OnDestroyRequested(Object&) {}
};

}  // namespace rg
