#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/MarketScreen.h"

namespace rg {

class MarketController;

// The hub's face of the shop, on the shop's object: sets and reads the shop's own opening
// state, and forwards the refresh and the close-time hand-over. The hub and the shop are
// siblings that never include each other; the scene builder puts this link between them.
class MarketLink : public Component, public MarketScreen {
 public:
  explicit MarketLink(MarketController& shop);
  std::string_view TypeName() const override { return "MarketLink"; }

  bool comeFromMarketButton() const override;
  void ClearComeFromMarketButton() override;
  void SetOpening(bool comeFromMarketButton, int openPanelNumber) override;
  void RefreshPage() override;
  void SaveAllChangesBeforeClosingMarket() override;

 private:
  Ref<MarketController> shop_;
};

}  // namespace rg
