#pragma once

namespace rg {

class Object;
class World;

// The five looks of the arena around the court, one per block of five levels: a city park
// by day, an indoor pro arena, a beach, a neon night street and a sunset rooftop. Each
// brings its own sun and ambient light, surroundings and backdrop. All are built inactive
// under "Environments"; the level controller shows one.
inline constexpr int kArenaDressingCount = 5;
Object& BuildArenaDressings(World& world);

}  // namespace rg
