#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace rg {

// Put on a full-screen raycast-target image under an overlay: every press on it belongs to the
// overlay, so nothing below it reacts and the game never reads it as a swipe.
class ModalBackdrop : public Component, public ui::PointerHandler {
 public:
  std::string_view TypeName() const override { return "ModalBackdrop"; }
  bool ConsumesPress() const override { return true; }
};

}  // namespace rg
