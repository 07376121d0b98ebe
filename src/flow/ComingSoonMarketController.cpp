/*
 * Fills the placeholder shop panel: a refresh turns the page number chosen by whoever opened the
 * shop into a tab name and writes it with "coming soon".
 */
#include "flow/ComingSoonMarketController.h"

#include <string>

#include "engine/ui/Text.h"

namespace rg {

namespace {

const char* PageName(int panelNumber) {
  switch (panelNumber) {
    case 0:
      return "Players";
    case 1:
      return "Sneakers";
    case 2:
      return "Hats";
    case 3:
      return "Balls";
    case 4:
      return "Bags";
    case 5:
      return "Sleeves";
    // Unknown numbers still give a readable text: 7 shows "Shop coming soon".
    default:
      return "Shop";
  }
}

}  // namespace

void ComingSoonMarketController::Describe(Inspector& inspector) {
  inspector.Field("comeFromMarketButton", comeFromMarketButton);
  inspector.Field("openPanelNumber", openPanelNumber);
  inspector.Operation("RefreshPage", [this] { RefreshPage(); });
}

void ComingSoonMarketController::RefreshPage() {
  if (pageText) pageText->text = std::string(PageName(openPanelNumber)) + " coming soon";
}

}  // namespace rg
