#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/MarketScreen.h"

namespace rg {

class MarketController;

// The hub's face of the shop, on the shop's object: hands the shop the tab and the way it was
// opened, and forwards the refresh and the close-time hand-over. The hub and the shop are
// siblings that never include each other; the scene builder puts this link between them.
class MarketLink : public Component, public MarketScreen {
 public:
  explicit MarketLink(MarketController& shop);
  std::string_view TypeName() const override { return "MarketLink"; }

  void RefreshPage() override;
  void SaveAllChangesBeforeClosingMarket() override;

 private:
  Ref<MarketController> shop_;
};

}  // namespace rg
