// The reward reveal panels: the prize on its own stage, the late refusal button, the shop's
// reveal marks, and the clean-up on closing.
#include <gtest/gtest.h>

#include <string>

#include "FlowTestSupport.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "flow/ButtonHandler.h"
#include "flow/Panels.h"
#include "flow/RewardPanelController.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/RewardStage.h"
#include "shop/RenderTextureRescaler.h"
#include "state/CosmeticItems.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

// The panel is kept as a pointer to a hub member, not as a reference to a panel, because the table
// is written before any world exists. Each row later applies it to the hub of its own world with
// `t.hub().*r.panel`.
struct Reveal {
  Ref<Object> ButtonHandler::*panel;
  std::string_view counterKey;
  int counter;
  std::string model;  // the name of the visual shown
};

// Both pointers are dereferenced unchecked, so the panel must be alive and carry the controller
// itself, not on a child.
RewardPanelController& RevealOf(const Ref<Object>& panel) {
  return *panel->GetComponent<RewardPanelController>();
}

// The camera drawing the panel's picture: the reward camera, or the sneaker panel's own.
Camera* PictureCamera(const Object& panel) {
  return panel.GetComponentInChildren<RenderTextureRescaler>(true)->cameraToUpdate.get();
}

TEST(RewardReveal, ThePrizeTurnsOnItsOwnStageWhileThePanelIsOpen) {
  // The model's number is one below the counter: hat counter 2 shows Hat 1 and 12 shows Hat 11.
  // Past the end the list wraps, so 13 is Hat 1 again, and boss counter 31 comes back to the first
  // defender.
  const Reveal reveals[] = {
      {&ButtonHandler::hatRewardPanel, keys::kCurrentShownHatIndex, 2, "Hat 1"},
      {&ButtonHandler::hatRewardPanel, keys::kCurrentShownHatIndex, 12, "Hat 11"},
      {&ButtonHandler::hatRewardPanel, keys::kCurrentShownHatIndex, 13, "Hat 1"},
      {&ButtonHandler::sneakerRewardPanel, keys::kCurrentShownSneakerIndex, 6, "Sneaker 5"},
      {&ButtonHandler::sleeveRewardPanel, keys::kCurrentShownSleeveIndex, 3, "Sleeve 2"},
      {&ButtonHandler::bagRewardPanel, keys::kCurrentShownBagIndex, 4, "Bag 3"},
      {&ButtonHandler::characterRewardPanel, keys::kCurrentBossIndex, 31, DefenderName(0)},
      {&ButtonHandler::characterRewardPanel, keys::kCurrentBossIndex, 4, DefenderName(3)},
      // Counters the flow never opens a panel with still show a model of the list.
      {&ButtonHandler::hatRewardPanel, keys::kCurrentShownHatIndex, 1, "Hat 11"},
      {&ButtonHandler::sneakerRewardPanel, keys::kCurrentShownSneakerIndex, 0, "Sneaker 5"},
      {&ButtonHandler::characterRewardPanel, keys::kCurrentBossIndex, -3, DefenderName(0)},
  };
  for (const Reveal& r : reveals) {
    SCOPED_TRACE(std::string(r.counterKey) + " " + std::to_string(r.counter));
    // Each row gets a new world, so a counter or a model left by one row can't satisfy the next.
    FlowWorld t(AtLevel(7));
    t.Open(1);
    // The counter has to be stored before the panel opens, because the model to show is chosen
    // from it.
    t.progress().SetInt(r.counterKey, r.counter);
    const Ref<Object>& panel = t.hub().*r.panel;
    Show(panel);
    t.world.Step();
    RewardPanelController& reveal = RevealOf(panel);
    ASSERT_TRUE(reveal.currentVisual);
    // This second handle is needed because closing clears `currentVisual`. The handle turns false
    // once the object itself is destroyed, which tells a removed model from one that was merely
    // forgotten.
    const Ref<Object> shown = reveal.currentVisual;
    Object& model = *shown;
    EXPECT_EQ(model.name(), r.model);
    EXPECT_EQ(model.layer(), kRewardStageLayer);
    Camera* camera = PictureCamera(*panel);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->enabled());
    // The mask must equal this single bit. With a further layer in it, the camera would draw other
    // objects into the prize's picture.
    EXPECT_EQ(camera->cullingMask, 1u << kRewardStageLayer);
    const Quat before = model.transform().localRotation();
    t.Seconds(0.5);
    EXPECT_NE(model.transform().localRotation(), before) << "the prize turns";

    Hide(panel);
    // One frame passes between hiding and checking, which gives the model's destruction time to
    // complete.
    t.world.Step();
    EXPECT_FALSE(reveal.currentVisual);
    EXPECT_FALSE(shown) << "the model is gone from the stage";
    EXPECT_FALSE(camera->enabled());
  }
}

// Opens and closes the panel three times, then opens it once more and counts the models. With
// counter 5 each opening shows Bag 4, so models that outlived their closing would raise the count,
// up to 4.
TEST(RewardReveal, ReopeningNeverStacksModels) {
  FlowWorld t(AtLevel(7));
  t.Open(1);
  t.progress().SetInt(keys::kCurrentShownBagIndex, 5);
  for (int i = 0; i < 3; ++i) {
    Show(t.hub().bagRewardPanel);
    t.world.Step();
    Hide(t.hub().bagRewardPanel);
    t.world.Step();
  }
  Show(t.hub().bagRewardPanel);
  t.world.Step();
  // The stage is found as the parent of the tagged reward camera, so the camera and the shown
  // models must stay siblings for this count to work.
  Object* stage = t.world.FindWithTag(RewardPanelController::kRewardCameraTag)->parent();
  int models = 0;
  // A model that is marked for destruction may still hang on the stage, so it is left out of the
  // count.
  for (int i = 0; i < stage->childCount(); ++i)
    if (Object* child = stage->child(i); child->name() == "Bag 4" && !child->IsDestroyPending())
      ++models;
  EXPECT_EQ(models, 1);
}

// The delay is set to 1.5 seconds and checked from both sides: hidden after 1.4 seconds, up after
// 1.4 + 0.2 = 1.6.
TEST(RewardReveal, TheRefusalButtonComesUpAfterItsDelay) {
  FlowWorld t(AtLevel(7, R"({"Show Tutorial": false, "No Thanks Button Delay": 1.5})"));
  t.Open(1);
  t.progress().SetInt(keys::kCurrentShownHatIndex, 3);
  Show(t.hub().hatRewardPanel);
  Object& noThanks = t.Find("Screens/Hat Reward Panel/Content/No Thanks Button");
  t.Seconds(1.4);
  EXPECT_FALSE(noThanks.activeInHierarchy());
  t.Seconds(0.2);
  EXPECT_TRUE(noThanks.activeInHierarchy());
  // Nothing hides it again: reopened, the panel shows it at once.
  Hide(t.hub().hatRewardPanel);
  Show(t.hub().hatRewardPanel);
  t.world.Step();
  EXPECT_TRUE(noThanks.activeInHierarchy());
}

// Either answer, refusing or claiming, marks the items from 0 up to the one offered. Hat counter 5
// offers item 4, so items 0 to 4 are marked. Boss counter 31 wraps to item 0, so that one alone is
// marked.
TEST(RewardReveal, AnsweringThePanelMarksTheItemsUpToTheOfferAsShown) {
  struct Case {
    Ref<Object> ButtonHandler::*panel;
    const char* button;
    std::string_view counterKey;
    int counter;
    const keys::CosmeticCategory& items;
    int lastShown;
  };
  const Case cases[] = {
      {&ButtonHandler::hatRewardPanel, "Hat Reward Panel/Content/No Thanks Button",
       keys::kCurrentShownHatIndex, 5, keys::kHats, 4},
      {&ButtonHandler::hatRewardPanel, "Hat Reward Panel/Content/Claim Button",
       keys::kCurrentShownHatIndex, 12, keys::kHats, 11},
      {&ButtonHandler::sneakerRewardPanel, "Sneaker Reward Panel/Content/Claim Button",
       keys::kCurrentShownSneakerIndex, 6, keys::kSneakers, 5},
      {&ButtonHandler::characterRewardPanel, "Character Reward Panel/Content/Claim Button",
       keys::kCurrentBossIndex, 31, keys::kPlayers, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    FlowWorld t(AtLevel(7));
    t.Open(1);
    t.progress().SetInt(c.counterKey, c.counter);
    Show(t.hub().*c.panel);
    // The refusal button can't be tapped before its delay has run out, so the wait is the
    // configured delay plus a small margin.
    t.Seconds(RemoteVariables::values().noThanksButtonDelay + 0.1);
    t.Tap(t.Find(std::string("Screens/") + c.button));
    // The whole category is walked, so an item marked beyond the offer fails the test just as a
    // missing mark does.
    for (int item = 0; item < c.items.itemCount; ++item)
      EXPECT_EQ(IsItemShown(t.progress(), c.items, item), item <= c.lastShown) << item;
  }
}

}  // namespace
}  // namespace rg
