#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The five reward panels the hub opens after a won level (character, sneaker, hat, sleeve,
// bag), and the stage their models stand on: a heading, the prize turning in front of rays and
// a glow, the claim button for a video and the refusal button that comes up late.
void BuildRewardPanels(Object& screens, ButtonHandler& hub);

}  // namespace rg
