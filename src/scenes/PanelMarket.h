#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The shop panel (tag "MarketController"): header with the coin balance and the close button,
// the turning preview of the item looked at, the four side tabs and the shelf of item pages
// with their buy and video buttons. Also builds the preview stage it shows.
Object& BuildMarketPanel(Object& screens, ButtonHandler& hub);

}  // namespace rg
