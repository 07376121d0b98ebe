#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The shop panel. Until the shop exists it says that it is coming; the hub opens and closes it
// with its shop operations as it will the real one.
Object& BuildMarketPanel(Object& screens, ButtonHandler& hub);

}  // namespace rg
