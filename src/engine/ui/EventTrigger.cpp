/*
 * Clones through the copy constructor, with no state to reset afterwards.
 */
#include "engine/ui/EventTrigger.h"

namespace rg::ui {

std::shared_ptr<Component> EventTrigger::Clone() const {
  return std::make_shared<EventTrigger>(*this);
}

}  // namespace rg::ui
