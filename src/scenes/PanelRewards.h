#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The five reward panels the hub opens after a won level (character, sneaker, hat, sleeve,
// bag): a heading, the item's place, the claim button for a video and the refusal button.
void BuildRewardPanels(Object& screens, ButtonHandler& hub);

}  // namespace rg
