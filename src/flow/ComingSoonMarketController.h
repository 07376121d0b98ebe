#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/MarketScreen.h"

namespace rg {

namespace ui {
class Text;
}

// Stands in for the shop until it exists: the shop panel says it is coming and names the tab
// it was opened on; closing it continues the flow as closing the shop would.
class ComingSoonMarketController : public Component, public MarketScreen {
 public:
  std::string_view TypeName() const override { return "ComingSoonMarketController"; }
  void Describe(Inspector& inspector) override;

  Ref<ui::Text> pageText;

  void RefreshPage() override;
  // Nothing can change in a shop that is not there yet.
  void SaveAllChangesBeforeClosingMarket() override {}
};

}  // namespace rg
