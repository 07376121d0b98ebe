#pragma once

namespace rg {

class Object;
class World;

// The basket: the rim at the rim point with its ring of colliders and RimController, the
// backboard behind it (solid, the ball bounces off it), its pole, and the net below the ring
// (visual only, so a dunked ball drops through).
struct RimAssembly {
  Object* rim = nullptr;
  Object* backboard = nullptr;
  Object* net = nullptr;
  Object* pole = nullptr;
};

RimAssembly BuildRimAssembly(World& world);

}  // namespace rg
