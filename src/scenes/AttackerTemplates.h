#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

// The dunkers of the normal level, one template per look (jersey colours, skin, hair,
// height). Each is laid out as every attacker is: the root with DunkerController and its box
// collider, facing the basket (+x); root child 1 the ragdoll (layer 9) with its controller;
// root child 2 the animated model; the ball in the model's right hand.
std::vector<Template> DunkerTemplates();

}  // namespace rg
