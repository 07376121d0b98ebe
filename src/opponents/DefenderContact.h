#pragma once

#include <string_view>

namespace rg {

class PlayerController;
struct Contact;

inline constexpr std::string_view kDefenderPartTag = "Player";

// Body constraints (bit sums of the rigid body's freeze flags): knocked down, it may tumble
// about x only; in the tutorial it may only move up and down.
inline constexpr int kDefenderKnockedDown = 104;
inline constexpr int kDefenderTutorialStance = 122;

// The defender whose body part made this contact (physics layer 15, tag "Player"): the
// PlayerController above the contacting collider. None for any other contact.
PlayerController* DefenderOf(const Contact& contact);

// Sets the constraints of the defender's body.
void SetDefenderConstraints(PlayerController& defender, int constraintFlags);

}  // namespace rg
