#include "scenes/PanelRewards.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "scenes/PanelKit.h"

namespace rg {

namespace {

using ui::RectDef;

struct RewardPanel {
  const char* name;
  const char* title;
  const char* declinedType;  // what LoseReward is told
  void (ButtonHandler::*claim)();
  Ref<Object> ButtonHandler::*field;
};

constexpr RewardPanel kPanels[] = {
    {"Character Reward Panel", "NEW PLAYER!", "Player", &ButtonHandler::ClaimCharacterReward,
     &ButtonHandler::characterRewardPanel},
    {"Sneaker Reward Panel", "NEW SNEAKERS!", "Sneaker", &ButtonHandler::ClaimSneakerReward,
     &ButtonHandler::sneakerRewardPanel},
    {"Hat Reward Panel", "NEW HAT!", "Hat", &ButtonHandler::ClaimHatReward,
     &ButtonHandler::hatRewardPanel},
    {"Sleeve Reward Panel", "NEW SLEEVE!", "Sleeve", &ButtonHandler::ClaimSleeveReward,
     &ButtonHandler::sleeveRewardPanel},
    {"Bag Reward Panel", "NEW BAG!", "Bag", &ButtonHandler::ClaimBagReward,
     &ButtonHandler::bagRewardPanel},
};

Object& BuildRewardPanel(Object& screens, ButtonHandler& hub, const RewardPanel& kind) {
  Ref<ButtonHandler> handler = &hub;
  Object& reward = panel::ScreenPanel(screens, kind.name, 0.8f);
  Object& content = panel::SafeContent(reward);
  panel::Label(content, "Title", RectDef::At({0.5f, 1}, {0, -200}, {1000, 180}), kind.title, 130,
               panel::kGold);
  panel::Picture(content, "Item Place", RectDef::At({0.5f, 0.5f}, {0, 120}, {520, 520}),
                 ui::SpriteName::Ring, {1, 1, 1, 0.35f});
  ui::Button& claim = panel::TextButton(
      content, "Claim Button", RectDef::At({0.5f, 0}, {0, 420}, {700, 220}), panel::kGreen, "CLAIM",
      [handler, claim = kind.claim] {
        if (handler) (handler.get()->*claim)();
      },
      100);
  panel::AddVideoBadge(claim);
  panel::TextButton(
      content, "No Thanks Button", RectDef::At({0.5f, 0}, {0, 200}, {520, 160}), panel::kGrey,
      "NO THANKS",
      [handler, declined = kind.declinedType] {
        if (handler) handler->LoseReward(declined);
      },
      64);
  hub.*kind.field = &reward;
  return reward;
}

}  // namespace

void BuildRewardPanels(Object& screens, ButtonHandler& hub) {
  for (const RewardPanel& kind : kPanels) BuildRewardPanel(screens, hub, kind);
}

}  // namespace rg
