/*
 * Builds the four screens that follow a level. Each builder makes a screen under `screens`, puts a
 * card, pictures and buttons on its content, stores the screen in its own field of the hub and
 * returns it. Button presses travel back through a Ref to the hub, which is checked before the
 * call. The level-complete and second-chance screens also carry a controller component, which is
 * handed the texts and objects made here that it works with; the other two have just their
 * buttons.
 */
#include "scenes/ScreenLevelEnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelCompletedPanelController.h"
#include "flow/LevelEarning.h"
#include "flow/SecondChancePanelController.h"
#include "scenes/PanelKit.h"

namespace rg {

namespace {

using namespace panel;
using ui::RectDef;
using ui::SpriteName;

constexpr Vec2 kCoinSize{90, 90};

// One flying coin of the payment.
Template GemImage() {
  // A Template pairs a name with a function that furnishes the root it is given, so no coin exists
  // until the template is built.
  return {"Gem", [](Object& root) {
            auto& rect = root.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta(kCoinSize);
            auto& image = root.AddComponent<ui::Image>();
            image.sprite = panel::Sprite(SpriteName::Coin);
            // A coin in flight must not catch the touch meant for a button beneath it.
            image.raycastTarget = false;
          }};
}

// A title over a short line of explanation, at the top of a card.
void Heading(Object& card, const char* title, const char* subtitle, Color color) {
  Label(card, "Title", RectDef::At(kTop, {0, -60}, {800, 150}), title, 112, color);
  Label(card, "Subtitle", RectDef::At(kTop, {0, -220}, {780, 90}), subtitle, 54);
}

// The coin amount of a pay button: "+600" and a coin, with a caption.
ui::Text& Amount(ui::Button& button, const char* caption) {
  // The amount sits high and the caption low, with a clear gap between them.
  ui::Text& amount = Label(button.object(), "Amount", RectDef::At(kCentre, {-40, 34}, {380, 96}),
                           "+0", 84, panel::kGold);
  Picture(button.object(), "Coin", RectDef::At(kCentre, {180, 34}, {84, 84}), SpriteName::Coin);
  Label(button.object(), "Caption", RectDef::At(kBottom, {0, 26}, {500, 56}), caption, 44);
  // The caption stays as written, while the amount goes back to the caller, who passes it to the
  // controller; "+0" is just its starting text.
  return amount;
}

}  // namespace

// The green button calls ClaimCollectableReward and the grey one GetLevelEarning. Both are made
// with an empty label because Amount puts a coin sum and a caption on them instead.
Object& BuildLevelCompletedPanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& screen = panel::ScreenPanel(screens, "Level Completed Panel", 0.72f);
  // The controller joins the screen before the parts it refers to exist. Its stars are filled in
  // by the loop below and its other fields at the end, so it cannot rely on them at the moment it
  // is added.
  auto& controller = screen.AddComponent<LevelCompletedPanelController>();
  Object& content = panel::SafeContent(screen);

  ui::Image& balance = panel::Card(content, "Balance",
                                   RectDef::At(kTopRight, {-200, -40}, {330, 120}), panel::kNavy);
  // The balance is a display, not a control, so it takes no touches.
  balance.raycastTarget = false;
  ui::Text& balanceText =
      Label(balance.object(), "Balance Text", RectDef::At({1, 0.5f}, {-24, 0}, {210, 96}), "0", 64);
  // Aligned to the card's right edge, so that a longer sum grows leftwards, towards the coin icon.
  balanceText.horizontalAlign = ui::HorizontalAlign::Right;
  Picture(balance.object(), "Coin Icon", RectDef::At({0, 0.5f}, {14, 0}, {96, 96}),
          SpriteName::Coin);

  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 140}, {920, 900}));
  Label(card.object(), "Title", RectDef::At(kTop, {0, -50}, {840, 150}), "LEVEL COMPLETE!", 100,
        panel::kGold);
  Label(card.object(), "Caption", RectDef::At(kCentre, {0, 150}, {400, 70}), "LEVEL", 60);
  ui::Text& levelText =
      Label(card.object(), "Level Text", RectDef::At(kCentre, {0, 40}, {600, 170}), "  1", 160);
  // Star 0 lands at (-200, -200), star 1 at (0, -170) and star 2 at (200, -200): a row with its
  // middle star raised by 30. The i - 1 centres the row for three stars; with another count it
  // would sit off to one side.
  for (int i = 0; i < kMostStars; ++i)
    controller.stars.emplace_back(&Picture(
        card.object(), "Star " + std::to_string(i),
        RectDef::At(kCentre, {(i - 1) * 200.0f, -200 + (i == 1 ? 30.0f : 0.0f)}, {170, 170}),
        SpriteName::Star));

  ui::Button& claim =
      panel::TextButton(content, "Claim Button", RectDef::At(kBottom, {0, 430}, {760, 240}),
                        panel::kGreen, "", [handler] {
                          if (handler) handler->ClaimCollectableReward();
                        });
  panel::AddVideoBadge(claim);
  ui::Text& rewardText = Amount(claim, "CLAIM x3");
  ui::Button& decline =
      panel::TextButton(content, "No Thanks Button", RectDef::At(kBottom, {0, 170}, {600, 210}),
                        panel::kGrey, "", [handler] {
                          if (handler) handler->GetLevelEarning();
                        });
  ui::Text& earningText = Amount(decline, "NO THANKS");
  // Built hidden, since the refusal is to appear later than the claim.
  decline.object().SetActive(false);
  ui::Button& settings =
      panel::IconButton(content, "Settings Button", RectDef::At({0, 1}, {36, -36}, {140, 140}),
                        SpriteName::Gear, panel::kNavyLight, {});
  // The listener needs the button's own object, which exists only once IconButton has returned.
  // That is why the button is made with an empty action and gets its listener afterwards.
  Ref<Object> pressed = &settings.object();
  settings.onClick.AddListener([handler, pressed] {
    if (handler && pressed) handler->OpenSettings(*pressed);
  });

  controller.levelText = &levelText;
  controller.rewardText = &rewardText;
  controller.earningText = &earningText;
  controller.collectableText = &balanceText;
  // A template rather than an object, so that several coins can be made from it.
  controller.gemImage = GemImage();
  controller.settingsButton = &settings;
  hub.levelCompletedPanel = &screen;
  return screen;
}

Object& BuildSecondChancePanel(Object& screens, ButtonHandler& hub) {
  // The click actions run long after this function has returned, so they keep a Ref of their own
  // instead of the `hub` parameter.
  Ref<ButtonHandler> handler = &hub;
  Object& screen = panel::ScreenPanel(screens, "Second Chance Panel", 0.72f);
  auto& controller = screen.AddComponent<SecondChancePanelController>();
  Object& content = panel::SafeContent(screen);
  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 120}, {920, 880}));
  Heading(card.object(), "SECOND CHANCE", "Watch a video and keep playing", panel::kGold);
  Picture(card.object(), "Heart", RectDef::At(kCentre, {0, 0}, {260, 260}), SpriteName::Heart);
  ui::Button& claim = panel::TextButton(
      card.object(), "Continue Button", RectDef::At(kBottom, {0, 70}, {700, 220}), panel::kGreen,
      "CONTINUE",
      [handler] {
        if (handler) handler->ClaimSecondChance();
      },
      96);
  panel::AddVideoBadge(claim);
  ui::Button& restart = panel::TextButton(
      content, "Restart Button", RectDef::At(kBottom, {0, 200}, {520, 170}), panel::kGrey,
      "RESTART",
      [handler] {
        if (handler) handler->SecondChanceRestartGame();
      },
      72);
  // The way out without a video starts hidden. The controller receives the object rather than the
  // Button, because hiding and showing work on the object's active state.
  restart.object().SetActive(false);
  controller.restartButton = &restart.object();
  hub.secondChancePanel = &screen;
  return screen;
}

// Its restart button is the way out without a video: a player with no video to watch would
// otherwise be stuck on it.
Object& BuildSkipLevelPanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  // Unlike the second-chance screen, this one has no controller and its restart button is left
  // active, so both choices are there from the start.
  Object& screen = panel::ScreenPanel(screens, "Skip Level Panel", 0.72f);
  Object& content = panel::SafeContent(screen);
  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 120}, {920, 880}));
  Heading(card.object(), "LEVEL FAILED", "Skip this level with a video", panel::kRed);
  Picture(card.object(), "Icon", RectDef::At(kCentre, {0, 0}, {240, 240}), SpriteName::Play);
  ui::Button& skip = panel::TextButton(
      card.object(), "Skip Button", RectDef::At(kBottom, {0, 70}, {700, 220}), panel::kGreen,
      "SKIP LEVEL",
      [handler] {
        if (handler) handler->ClaimSkipLevel();
      },
      96);
  panel::AddVideoBadge(skip);
  panel::TextButton(
      content, "Restart Button", RectDef::At(kBottom, {0, 200}, {520, 170}), panel::kGrey,
      "RESTART",
      [handler] {
        // The same call as the restart on the second-chance screen; the game-over screen uses
        // RestartGame instead.
        if (handler) handler->SecondChanceRestartGame();
      },
      72);
  hub.skipLevelPanel = &screen;
  return screen;
}

// The one screen of the four without a video offer: its single button calls RestartGame.
Object& BuildGameOverPanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& screen = panel::ScreenPanel(screens, "Game Over Panel", 0.78f);
  Object& content = panel::SafeContent(screen);
  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 120}, {920, 820}));
  Heading(card.object(), "GAME OVER", "Every level can be won", panel::kRed);
  Picture(card.object(), "Ball", RectDef::At(kCentre, {0, -10}, {240, 240}), SpriteName::BallEmpty);
  panel::TextButton(
      card.object(), "Restart Button", RectDef::At(kBottom, {0, 70}, {700, 220}), panel::kBlue,
      "RESTART",
      [handler] {
        if (handler) handler->RestartGame();
      },
      96);
  hub.gameOverPanel = &screen;
  return screen;
}

}  // namespace rg
