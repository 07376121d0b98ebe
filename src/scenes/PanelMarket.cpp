#include "scenes/PanelMarket.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/ComingSoonMarketController.h"
#include "scenes/PanelKit.h"

namespace rg {

Object& BuildMarketPanel(Object& screens, ButtonHandler& hub) {
  using ui::RectDef;
  Ref<ButtonHandler> handler = &hub;
  Object& market = panel::ScreenPanel(screens, "Market Panel", 0.85f);
  auto& controller = market.AddComponent<ComingSoonMarketController>();
  Object& content = panel::SafeContent(market);
  ui::Image& card = panel::Card(content, "Card", RectDef::At({0.5f, 0.5f}, {0, 80}, {920, 900}));
  panel::Label(card.object(), "Title", RectDef::At({0.5f, 1}, {0, -60}, {800, 170}), "SHOP", 150,
               panel::kGold);
  panel::Picture(card.object(), "Icon", RectDef::At({0.5f, 0.5f}, {0, 40}, {260, 260}),
                 ui::SpriteName::QuestionMark);
  controller.pageText = &panel::Label(
      card.object(), "Page Text", RectDef::At({0.5f, 0}, {0, 140}, {820, 110}), "Coming soon", 72);
  panel::IconButton(content, "Close Button", RectDef::At({1, 1}, {-36, -36}, {150, 150}),
                    ui::SpriteName::Close, panel::kRed, [handler] {
                      if (handler) handler->CloseMarket();
                    });
  hub.marketPanel = &market;
  hub.marketController = &market;
  return market;
}

}  // namespace rg
