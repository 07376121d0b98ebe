#pragma once

namespace rg {

class Object;
struct Template;

// The burst on the ball when a defender in fever mode blocks: a copy of `effect` riding on
// the ball at its centre, removed after 2 s of game time. An empty template shows nothing.
void StartBlockEffect(const Template& effect, Object& ball);

}  // namespace rg
