#pragma once

namespace rg {

// What the hub asks of the shop on its marketController object: how the shop was opened,
// which main tab it opens on, a refresh when it opens and a save when it closes. The shop keeps
// the opening state; the hub sets it before each refresh and reads it back on close.
class MarketScreen {
 public:
  virtual ~MarketScreen() = default;
  // True when the start panel's shop button opened the shop, false when a reward did.
  virtual bool comeFromMarketButton() const = 0;
  virtual void ClearComeFromMarketButton() = 0;
  // openPanelNumber: the main tab the next refresh opens, 0 Players, 1 Sneakers, 2 Hats,
  // 4 Bags, 5 Sleeves.
  virtual void SetOpening(bool comeFromMarketButton, int openPanelNumber) = 0;
  virtual void RefreshPage() = 0;
  virtual void SaveAllChangesBeforeClosingMarket() = 0;
};

}  // namespace rg
