// The hub's way into the shop and back: from the start panel, or from a reward panel on the
// page of the item offered.
#include "flow/ButtonHandler.h"
#include "flow/MarketScreen.h"
#include "flow/Panels.h"
#include "state/RemoteVariables.h"

namespace rg {

MarketScreen* ButtonHandler::market() const {
  return marketController ? marketController->GetComponent<MarketScreen>() : nullptr;
}

void ButtonHandler::OpenMarket() {
  Show(marketPanel);
  Hide(startPanel);
  OpenMarketAs(true, 0);
}

void ButtonHandler::CloseMarket() {
  MarketScreen* shop = market();
  if (shop && shop->comeFromMarketButton()) {
    shop->ClearComeFromMarketButton();
    CloseMarketOperations();
    Hide(marketPanel);
    Show(startPanel);
    return;
  }
  CloseMarketOperations();
  if (RemoteVariables::values().claimComesAfter3x) {
    ChangeLevel();
  } else {
    Hide(marketPanel);
    ShowLevelCompleteScreen();
  }
}

void ButtonHandler::CloseMarketOperations() {
  if (MarketScreen* shop = market()) shop->SaveAllChangesBeforeClosingMarket();
}

void ButtonHandler::OpenMarketFromClaimPanel(int panelNumber) {
  OpenMarketOnPage(panelNumber);
  HideRewardPanels();
}

void ButtonHandler::OpenMarketOnPage(int panelNumber) {
  Show(marketPanel);
  OpenMarketAs(false, panelNumber);
}

// Showing the panel already refreshed the shop; this second refresh opens the tab asked for.
void ButtonHandler::OpenMarketAs(bool comeFromMarketButton, int openPanelNumber) {
  MarketScreen* shop = market();
  if (!shop) return;
  shop->SetOpening(comeFromMarketButton, openPanelNumber);
  shop->RefreshPage();
}

}  // namespace rg
