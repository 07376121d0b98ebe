/*
 * Builds the five reward panels from one table, kPanels, all on one shared reward stage. For each
 * row BuildRewardPanel makes a hidden panel with its controller, the prize picture, the Claim and
 * No Thanks buttons and a flash sheet, then stores the panel in the hub field the row names. Both
 * buttons first call the panel's own controller and then the hub, which hears either the claim or
 * the type that was declined.
 */
#include "scenes/PanelRewards.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/RewardPanelController.h"
#include "scenes/CameraWhileShown.h"
#include "scenes/PanelKit.h"
#include "scenes/RewardStage.h"
#include "shop/RenderTextureRescaler.h"

namespace rg {

namespace {

using ui::RectDef;

struct RewardPanel {
  const char* name;
  const char* title;
  const char* declinedType;  // what LoseReward is told
  // Pointers to members let one builder serve every row: claim is the hub method the button calls,
  // and field below is the hub's Ref that receives the finished panel.
  void (ButtonHandler::*claim)();
  Ref<Object> ButtonHandler::*field;
  // A reference, not a copy, so the kind object must outlive the table.
  const RewardPanelKind& kind;
  std::vector<Template> (*visuals)();
};

const RewardPanel kPanels[] = {
    {"Character Reward Panel", "NEW PLAYER!", "Player", &ButtonHandler::ClaimCharacterReward,
     &ButtonHandler::characterRewardPanel, kCharacterRewardPanel, CharacterRewardVisuals},
    {"Sneaker Reward Panel", "NEW SNEAKERS!", "Sneaker", &ButtonHandler::ClaimSneakerReward,
     &ButtonHandler::sneakerRewardPanel, kSneakerRewardPanel, SneakerRewardVisuals},
    {"Hat Reward Panel", "NEW HAT!", "Hat", &ButtonHandler::ClaimHatReward,
     &ButtonHandler::hatRewardPanel, kHatRewardPanel, HatRewardVisuals},
    {"Sleeve Reward Panel", "NEW SLEEVE!", "Sleeve", &ButtonHandler::ClaimSleeveReward,
     &ButtonHandler::sleeveRewardPanel, kSleeveRewardPanel, SleeveRewardVisuals},
    {"Bag Reward Panel", "NEW BAG!", "Bag", &ButtonHandler::ClaimBagReward,
     &ButtonHandler::bagRewardPanel, kBagRewardPanel, BagRewardVisuals},
};

constexpr Color kRaysTint{1, 0.85f, 0.35f, 0.55f};
constexpr Color kGlowTint{1, 0.9f, 0.55f, 0.8f};
const RectDef kItemPlace = RectDef::At({0.5f, 0.5f}, {0, 120}, {900, 900});

// The place the prize shows in: turning rays and a warm glow behind the stage camera's picture.
Object& BuildItemPlace(Object& content, RewardPanelController& reveal, Camera* ownCamera) {
  // Rays, glow and item place share one centre, 120 above the middle, and are made from back to
  // front; moving one means moving all three.
  reveal.rays = &panel::Picture(content, "Rays", RectDef::At({0.5f, 0.5f}, {0, 120}, {1300, 1300}),
                                ui::SpriteName::Rays, kRaysTint)
                     .object();
  panel::Picture(content, "Glow", RectDef::At({0.5f, 0.5f}, {0, 120}, {820, 820}),
                 ui::SpriteName::Glow, kGlowTint);
  Object& place = ui::CreateUiObject(content, "Item Place", kItemPlace);
  place.AddComponent<ui::RawImage>().raycastTarget = false;
  auto& rescaler = place.AddComponent<RenderTextureRescaler>();
  rescaler.cameraToUpdate = ownCamera;
  return place;
}

Object& BuildRewardPanel(Object& screens, ButtonHandler& hub, const RewardPanel& kind,
                         const RewardStage& stage) {
  Ref<ButtonHandler> handler = &hub;
  Object& reward = panel::ScreenPanel(screens, kind.name, 0.85f);
  auto& reveal = reward.AddComponent<RewardPanelController>(kind.kind);
  reveal.visuals = kind.visuals();
  reveal.stage = stage.root;
  Camera* ownCamera = nullptr;
  // Kinds that do not use the reward camera get the stage's sneaker camera, tied to this panel by
  // CameraWhileShown. For the others ownCamera stays null, and so does the rescaler's camera.
  if (!kind.kind.usesRewardCamera) {
    ownCamera = stage.sneakerCamera;
    reward.AddComponent<CameraWhileShown>().camera = ownCamera;
  }
  Object& content = panel::SafeContent(reward);
  BuildItemPlace(content, reveal, ownCamera);
  panel::Label(content, "Title", RectDef::At({0.5f, 1}, {0, -200}, {1000, 180}), kind.title, 130,
               panel::kGold);
  Ref<RewardPanelController> shown = &reveal;
  ui::Button& claim = panel::TextButton(
      content, "Claim Button", RectDef::At({0.5f, 0}, {0, 420}, {700, 220}), panel::kGreen, "CLAIM",
      [handler, shown, claim = kind.claim] {
        // Comes before the hub call in both handlers, so the controller has marked what was shown
        // by the time the hub acts on the answer.
        if (shown) shown->MakeAllShownUntilCurrent();
        if (handler) (handler.get()->*claim)();
      },
      100);
  panel::AddVideoBadge(claim);
  ui::Button& noThanks = panel::TextButton(
      content, "No Thanks Button", RectDef::At({0.5f, 0}, {0, 200}, {520, 160}), panel::kGrey,
      "NO THANKS",
      [handler, shown, declined = kind.declinedType] {
        if (shown) shown->MakeAllShownUntilCurrent();
        if (handler) handler->LoseReward(declined);
      },
      64);
  // Hidden until the panel has been up for "No Thanks Button Delay" seconds.
  noThanks.object().SetActive(false);
  reveal.noThanksButton = &noThanks.object();
  // A child of the panel, not of the safe content, so that it covers the whole screen, and made
  // last so that it lies over the rest. It starts clear and ignores the pointer, so the buttons
  // under it still work.
  Object& flash = ui::CreateUiObject(reward, "Flash", RectDef::Stretch());
  auto& sheet = flash.AddComponent<ui::Image>();
  sheet.sprite = panel::Sprite(ui::SpriteName::White);
  sheet.color = {1, 1, 1, 0};
  sheet.raycastTarget = false;
  reveal.flash = &flash;
  hub.*kind.field = &reward;
  return reward;
}

}  // namespace

void BuildRewardPanels(Object& screens, ButtonHandler& hub) {
  // Built once, before the loop, because every panel takes its stage root from it and some also
  // its sneaker camera.
  const RewardStage stage = BuildRewardStage(screens.world());
  for (const RewardPanel& kind : kPanels) BuildRewardPanel(screens, hub, kind, stage);
}

}  // namespace rg
