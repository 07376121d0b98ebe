/*
 * Pins down the canvas structure that other code relies on by position rather than by name, and
 * the smallest size of its buttons. Both tests open scene 1 with the tutorial off and inspect the
 * freshly built canvas without starting play. Reordering, inserting or re-parenting canvas
 * children can break lookups elsewhere without a compile error, and the first test is where that
 * shows.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "flow/LevelCompletedPanelController.h"

namespace rg {
namespace {

// The child indices and objects other parts of the game find the screens by.
TEST(GameCanvas, HoldsTheLayoutTheGameFindsItsScreensBy) {
  FlowWorld t({.config = R"({"Show Tutorial": false})"});
  t.Open(1);
  ButtonHandler& hub = t.hub();
  Object& canvas = hub.object();
  EXPECT_EQ(canvas.tag(), "GameCanvas");
  // The play panel must stay the first child of the first child, since it is checked by index
  // against the hub's own reference.
  EXPECT_EQ(canvas.child(0)->child(0), hub.gamePlayPanel.get());
  EXPECT_EQ(canvas.child(0)->child(0)->child(6)->name(), "Recording Pointer");

  Object& hud = *hub.gamePlayPanel->child(0);
  ASSERT_NE(hud.child(0)->child(0)->GetComponent<ui::Text>(), nullptr);  // the foul text
  // Indices count from 0, so these are the 18th and 19th children; an element inserted before them
  // shifts both.
  EXPECT_EQ(hud.child(17)->name(), "Tutorial Overlay");
  EXPECT_EQ(hud.child(18)->name(), "Tutorial Prompt");
  for (int marker : {0, 1, 2}) EXPECT_NE(hud.child(18)->child(marker), nullptr);
  auto& panel = *hub.gamePlayPanel->GetComponent<GamePlayPanelController>();
  EXPECT_EQ(panel.FaulText->child(0)->name(), "Whistle");
  // Three images per row match the three hearts and three balls the HUD tests count.
  for (const Ref<Object>* row : {&panel.HeartImages, &panel.BallImages})
    EXPECT_EQ((*row)->childCount(), 3);

  EXPECT_NE(hub.startPanel->child(0)->child(5)->child(0)->GetComponent<ui::Text>(), nullptr);
  for (const char* button : {"Screens/Start Panel/Corner Bar/Settings Button",
                             "Screens/Pause Panel/Corner Bar/Settings Button",
                             "Screens/Level Completed Panel/Content/Settings Button",
                             "Screens/Settings Panel/Content/Back Button"}) {
    SCOPED_TRACE(button);
    Object& pressed = t.Find(button);
    EXPECT_NE(pressed.GetComponent<ui::Button>(), nullptr);
    // Each button sits exactly three levels below "Screens": Settings Button, Corner Bar, Start
    // Panel, Screens. An extra wrapper around a button would break this.
    EXPECT_EQ(pressed.parent()->parent()->parent(), &t.Find("Screens"));
  }

  auto& screen = *hub.levelCompletedPanel->GetComponent<LevelCompletedPanelController>();
  // The amounts are direct children of their buttons, so the button is found as the text's parent.
  EXPECT_NE(screen.rewardText->object().parent()->GetComponent<ui::Button>(), nullptr);
  EXPECT_NE(screen.earningText->object().parent()->GetComponent<ui::Button>(), nullptr);
  EXPECT_EQ(screen.collectableText->object().parent()->child(1)->name(), "Coin Icon");
}

TEST(GameCanvas, EveryButtonIsLargeEnoughToTouch) {
  FlowWorld t({.config = R"({"Show Tutorial": false})"});
  t.Open(1);
  for (ui::Button* button : t.hub().object().GetComponentsInChildren<ui::Button>(true)) {
    const Vec2 size = ui::RectTransform::Of(button->object())->size();
    // The shorter side decides: a button of 400 by 120 fails although it is wide.
    EXPECT_GE(std::min(size.x, size.y), 140) << button->object().name();
  }
}

}  // namespace
}  // namespace rg
