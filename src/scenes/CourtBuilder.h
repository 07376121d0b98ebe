#pragma once

namespace rg {

class Object;
class World;

// The court every level is played on: the wooden floor (tag "Ground", with its
// GroundController and a solid collider whose top is y = 0) and its markings. It spans the
// arena between the walls behind the queue (x = -10) and behind the basket (x = 16).
// Invisible colliders keep a ball knocked off the court inside the arena: a ground under all
// of it and a fence around it.
Object& BuildCourt(World& world);

// The arena's fence lines (metres): the ends of the backdrop at z = 30, which closes the view,
// and a line a few metres behind the camera.
struct ArenaBounds {
  float minX, maxX;
  float nearZ, farZ;
};
inline constexpr ArenaBounds kArenaBounds{-67, 73, -25, 30};

}  // namespace rg
