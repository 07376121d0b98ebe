#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace rg {

// Showing a panel means activating its object; a panel the scene lacks is left alone.
inline void Show(const Ref<Object>& panel) {
  if (panel) panel->SetActive(true);
}
inline void Hide(const Ref<Object>& panel) {
  if (panel) panel->SetActive(false);
}
inline bool IsShown(const Ref<Object>& panel) {
  return panel && panel->activeInHierarchy();
}

}  // namespace rg
