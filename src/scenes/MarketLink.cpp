/*
 * Passes the hub's calls on to the shop and keeps no state of its own beyond the reference. When
 * that reference is null, the query answers false and the other calls do nothing.
 */
#include "scenes/MarketLink.h"

#include "shop/MarketController.h"

namespace rg {

MarketLink::MarketLink(MarketController& shop) : shop_(&shop) {}

bool MarketLink::comeFromMarketButton() const {
  return shop_ && shop_->comeFromMarketButton;
}

void MarketLink::ClearComeFromMarketButton() {
  if (shop_) shop_->comeFromMarketButton = false;
}

void MarketLink::SetOpening(bool comeFromMarketButton, int openPanelNumber) {
  if (!shop_) return;
  shop_->comeFromMarketButton = comeFromMarketButton;
  shop_->openPanelNumber = openPanelNumber;
}

void MarketLink::RefreshPage() {
  if (shop_) shop_->RefreshPage();
}

void MarketLink::SaveAllChangesBeforeClosingMarket() {
  if (shop_) shop_->SaveAllChangesBeforeClosingMarket();
}

}  // namespace rg
