#pragma once

#include "engine/ui/SafeArea.h"

namespace rg {

// Fits the screens into the phone's safe rectangle. The toolkit's safe area does the fitting,
// at creation and again whenever the window changes size.
class SafeAreaFitter : public ui::SafeArea {
 public:
  std::string_view TypeName() const override { return "SafeAreaFitter"; }
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<SafeAreaFitter>(*this);
  }
};

}  // namespace rg
