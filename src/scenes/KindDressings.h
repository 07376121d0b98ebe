#pragma once

#include "engine/core/Math.h"

namespace rg {

class Object;
class World;

// What a level kind adds to the shared arena, built procedurally like the rest.

// The line of finished shooters off the court (a bench strip at z = -10 from the front of the
// queue back): where shooters who have taken their shot go and stand.
Object& BuildFinishedShootersLine(World& world);

// The passer's spot beside the basket: a painted circle and a rack of spare balls.
Object& BuildPasserSpot(World& world);

// The trampoline in front of the basket, its bed where the attackers' hop lands. Scenery only:
// the bounce is a scripted path.
Object& BuildTrampoline(World& world);

// The springboard under the defender's feet at `home` (JumperController; capsule collider and
// rigid body on the root, the animated model at root child 2 with the Outline on its child 1).
Object& BuildJumper(World& world, Vec3 home);

}  // namespace rg
