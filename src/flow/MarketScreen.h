#pragma once

namespace rg {

// What the hub asks of the shop component on its marketController object: how the shop was
// opened, which main tab it opens on, a refresh when it opens and a save when it closes.
class MarketScreen {
 public:
  // True when the start panel's shop button opened the shop, false when a reward did.
  static inline bool comeFromMarketButton = false;
  // 0 Players, 1 Sneakers, 2 Hats, 4 Bags, 5 Sleeves.
  static inline int openPanelNumber = 0;

  virtual ~MarketScreen() = default;
  virtual void RefreshPage() = 0;
  virtual void SaveAllChangesBeforeClosingMarket() = 0;
};

}  // namespace rg
