#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {

// The dunkers of the normal level, one template per look (jersey colours, skin, hair,
// height). Each is laid out as every attacker is: the root with DunkerController and its box
// collider, facing the basket (+x); root child 1 the ragdoll (layer 9) with its controller;
// root child 2 the animated model; the ball in the model's right hand.
std::vector<Template> DunkerTemplates();
// The shooters mixed among the normal level's dunkers (white kits, headbands), laid out the
// same way with ShooterController.
std::vector<Template> ShooterTemplates();
// The alley-oop level: its dunkers (no ball of their own; the right hand catches the pass)
// and its passers (tag "Passer", PasserController, the animated model at root child 2).
std::vector<Template> AlleyOopDunkerTemplates();
std::vector<Template> PasserTemplates();
// The trampoline level's attackers (TrampolinePlayerController, the ball in the right hand).
std::vector<Template> TrampolinePlayerTemplates();

// What every attacker is built on, for the kinds' own templates: the body volume (box collider)
// on the root, the puppet and animated model of `look`, and (when it holds one) a ball in the
// model's right hand.
// The kind's controller should be added to the root before this, so that its start runs first.
struct AttackerBody {
  HumanoidBody body;
  Object* ballInHand = nullptr;
};
AttackerBody BuildAttackerBody(Object& root, const HumanoidLook& look, bool holdsBall = true);

// The object named `name` in `top`'s tree (`top` included), or none.
Object* FindBelow(Object& top, std::string_view name);

}  // namespace rg
