#pragma once

#include "engine/physics/PhysicsLayers.h"

namespace rg {

// The game's physics layers (an object's layer, 0–31).
namespace layers {
inline constexpr int kDefault = kDefaultLayer;
inline constexpr int kSeeThrough = 7;     // scenery the camera sees through
inline constexpr int kAttackerBody = 8;   // an attacker's body box, felt by the defender and balls
inline constexpr int kRagdollInPlay = 9;  // an attacker's puppet while it plays
inline constexpr int kRagdollDown = 10;   // a downed attacker, out of the defender's way
inline constexpr int kDefenderBody = 15;  // every collider of the defender's puppet
}  // namespace layers

// Which of the game's layers collide (see GameLayers.cpp for the table and the why).
LayerMatrix GameLayerMatrix();
// Registers the layers' names and matrix with the physics.
void RegisterGameLayers();

}  // namespace rg
