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

// Where every defender stands: in front of the rim, under the dunkers' flight from the end of
// their run (x = 8), far enough from the take-off that the ball passes out of a standing
// defender's reach: blocking takes a swipe, and a straight-up one at the take-off meets the dunker.
inline constexpr Vec3 kDefenderHome{10.4f, 0, -0.25f};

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
