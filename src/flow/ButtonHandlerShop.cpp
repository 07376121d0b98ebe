// The hub's way into the shop and back: from the start panel, or from a reward panel on the
// page of the item offered.
#include "flow/ButtonHandler.h"
#include "flow/MarketScreen.h"
#include "flow/Panels.h"
#include "state/RemoteVariables.h"

namespace rg {

void ButtonHandler::OpenMarket() {
  Show(marketPanel);
  Hide(startPanel);
  MarketScreen::comeFromMarketButton = true;
  MarketScreen::openPanelNumber = 0;
  if (auto* market = marketController ? marketController->GetComponent<MarketScreen>() : nullptr)
    market->RefreshPage();
}

void ButtonHandler::CloseMarket() {
  if (MarketScreen::comeFromMarketButton) {
    MarketScreen::comeFromMarketButton = false;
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
  if (auto* market = marketController ? marketController->GetComponent<MarketScreen>() : nullptr)
    market->SaveAllChangesBeforeClosingMarket();
}

void ButtonHandler::OpenMarketFromClaimPanel(int panelNumber) {
  OpenMarketOnPage(panelNumber);
  HideRewardPanels();
}

void ButtonHandler::OpenMarketOnPage(int panelNumber) {
  Show(marketPanel);
  MarketScreen::comeFromMarketButton = false;
  MarketScreen::openPanelNumber = panelNumber;
  if (auto* market = marketController ? marketController->GetComponent<MarketScreen>() : nullptr)
    market->RefreshPage();
}

}  // namespace rg
