#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

// The 30 bosses, each a look of his own, taller and broader than any attacker. Laid out as
// every attacker is (root with the kind and its box collider, child 1 the ragdoll, child 2 the
// animated model), facing the basket.

// The single bosses (the default form): empty-handed, they take their balls from the stand.
std::vector<Template> SingleBossTemplates();

// The boss groups (the form with health): 90 templates, for each boss in turn the boss (with
// his ball and the health bar that floats above him) and the two attackers that support him.
std::vector<Template> BossGroupTemplates();

// The stand beside a single boss (tag "BallStand"): child 2 holds his four balls, one above
// the other, the front one at the top.
Template BallStandTemplate();

}  // namespace rg
