#include "scenes/MarketLink.h"

#include "shop/MarketController.h"

namespace rg {

MarketLink::MarketLink(MarketController& shop) : shop_(&shop) {}

void MarketLink::RefreshPage() {
  if (!shop_) return;
  shop_->openPanelNumber = openPanelNumber;
  shop_->comeFromMarketButton = comeFromMarketButton;
  shop_->RefreshPage();
}

void MarketLink::SaveAllChangesBeforeClosingMarket() {
  if (shop_) shop_->SaveAllChangesBeforeClosingMarket();
}

}  // namespace rg
