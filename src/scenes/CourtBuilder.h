#pragma once

namespace rg {

class Object;
class World;

// The court every level is played on: the wooden floor (tag "Ground", with its
// GroundController and a solid collider whose top is y = 0) and its markings. It spans the
// arena between the walls behind the queue (x = -10) and behind the basket (x = 16).
Object& BuildCourt(World& world);

}  // namespace rg
