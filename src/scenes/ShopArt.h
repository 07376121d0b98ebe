#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace rg {

// The shop's pictures, painted from the same looks the game wears: an item card per item of
// every category, plain and marked as selected, the hidden-item card and the side tabs. Each is
// painted the first time it is drawn and shared by every world of the process.
enum class ShopIcon { Player, Sneaker, Ball, Hat, Bag, Sleeve };
enum class ShopTab { Player, Sneaker, Accessories, Ball };

ui::SpriteRef ShopItemCard(ShopIcon kind, int item, bool selected);
ui::SpriteRef ShopHiddenCard();
ui::SpriteRef ShopSideTab(ShopTab tab, bool active);

// Hands the shop on its object its pictures when the shop is first opened. Added ahead of the
// MarketController.
class MarketArtwork : public Component {
 public:
  std::string_view TypeName() const override { return "MarketArtwork"; }
  void OnCreate() override;
};

}  // namespace rg
