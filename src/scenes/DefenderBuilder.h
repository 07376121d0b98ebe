#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {

class Object;
class World;
struct Wardrobe;

// The selectable characters: one defender body each, in the shop's order.
inline constexpr int kDefenderCount = 30;

// Where every defender stands: in front of the rim, just past the end of the attackers' run
// (x = 8), so that a swipe at the take-off meets the dunker in the air.
inline constexpr Vec3 kDefenderHome{9.6f, 0, -0.25f};

// Character `index`'s look (skin, hair, kit) and name; indices wrap.
HumanoidLook DefenderLook(int index);
std::string DefenderName(int index);

// Builds defender `index` as an inactive scene root at kDefenderHome, facing the attackers:
// the PlayerController layout (tag "Basketball Player Root"; a layer-15 "Player" puppet whose
// body carries the play constraints and whose upper body the upright force; the animated
// model), with its six sneaker pairs, eleven hats, bags and sleeves, the normal and fever
// bodies and faces, and the hair with its flattened under-the-hat variant, all made when the
// defender is first shown. The wearables come from `wardrobe`, shared by the scene's defenders.
Object& BuildDefender(World& world, int index, std::shared_ptr<const Wardrobe> wardrobe);

}  // namespace rg
