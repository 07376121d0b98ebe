#pragma once

#include "app/DriverCommands.h"

namespace rg {

class GameHost;

// Screenshots for a run without a window: an offscreen renderer of the window size, made on
// the first screenshot. When none can be made (no usable OpenGL) every screenshot fails with
// the reason, which the driver answers as notAvailable.
DriverScreenshotter OffscreenScreenshotter(GameHost& host);

}  // namespace rg
