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

// A scene's own corner of the arena, shown over whichever dressing the level has: the boss
// scene's stage (light towers and banners) and the ball-machine scene's practice corner (a ball
// cart, cones and a shot clock).
enum class SceneDressing { BossStage, PracticeCorner };
Object& BuildSceneDressing(World& world, SceneDressing dressing);

}  // namespace rg
