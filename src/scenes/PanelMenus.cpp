/*
 * Builds the start, pause and settings panels and leaves a reference to each in the hub. Each is a
 * ScreenPanel with its own controller and a safe-area content object that holds the labels, cards
 * and buttons. Click handlers capture a Ref to the hub or to the settings controller and test it
 * on each click, so a click with nothing behind it is ignored. FeverModeButton and
 * AddSettingsButton serve both the start and the pause panel; Switch builds the two rows whose
 * images go to the settings controller.
 */
#include "scenes/PanelMenus.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/PausePanelController.h"
#include "flow/SettingsPanelController.h"
#include "flow/StartPanelController.h"
#include "scenes/PanelKit.h"

namespace rg {

namespace {

using namespace panel;
using ui::RectDef;
using ui::SpriteName;

// Each call makes a button of its own, hidden at first, and adds it to hub.feverModeButtons, so
// that the hub can reach the start and the pause one together. Building a panel twice would leave
// an extra entry in that list.
ui::Button& FeverModeButton(Object& parent, ButtonHandler& hub, const RectDef& def) {
  Ref<ButtonHandler> handler = &hub;
  ui::Button& fever = panel::TextButton(
      parent, "Fever Mode Button", def, panel::kPurple, "MONSTER MODE",
      [handler] {
        if (handler) handler->ClaimFeverMode();
      },
      64);
  panel::AddVideoBadge(fever);
  fever.object().SetActive(false);
  hub.feverModeButtons.push_back(&fever.object());
  return fever;
}

struct SwitchRow {
  ui::Image* icon;
  ui::Image* caption;
};

// The whole row is the switch: its pill and its title read as part of it, so a tap anywhere on
// the row toggles, as the round icon does.
SwitchRow Switch(Object& card, const char* name, float y, const std::function<void()>& toggle) {
  ui::Image& face =
      Picture(card, name, RectDef::At(kTop, {0, y}, {800, 190}), SpriteName::White, {1, 1, 1, 0});
  // Picture switches pointer hits off, so they are turned on again here; with alpha 0 the image
  // serves only as the touch area.
  face.raycastTarget = true;
  Object& row = face.object();
  row.AddComponent<ui::Button>().onClick.AddListener(toggle);
  Label(row, "Title", RectDef::At({0, 0.5f}, {195, 0}, {330, 100}), name, 60).horizontalAlign =
      ui::HorizontalAlign::Left;
  ui::Button& button = panel::IconButton(row, std::string(name) + " Button",
                                         RectDef::At({0, 0.5f}, {0, 0}, {170, 170}),
                                         SpriteName::SoundOn, panel::kBlue, toggle);
  // Relies on IconButton making the icon its first child: child 0 must exist and carry an Image,
  // as the result is dereferenced straight away.
  ui::Image& icon = *button.object().child(0)->GetComponent<ui::Image>();
  ui::Image& caption =
      Picture(row, "Caption", RectDef::At({1, 0.5f}, {0, 0}, {240, 76}), SpriteName::White);
  return {&icon, &caption};
}

}  // namespace

void AddSettingsButton(Object& panelObject, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& bar = panel::SafeContent(panelObject, "Corner Bar");
  ui::Button& settings =
      panel::IconButton(bar, "Settings Button", RectDef::At(kTopRight, {-36, -36}, {140, 140}),
                        SpriteName::Gear, panel::kNavyLight, {});
  // The handler needs the button it sits on, which exists only once IconButton has returned; hence
  // the empty action above and a listener added afterwards. OpenSettings is given that button,
  // which stands at panel / Corner Bar / button.
  Ref<Object> pressed = &settings.object();
  settings.onClick.AddListener([handler, pressed] {
    if (handler && pressed) handler->OpenSettings(*pressed);
  });
}

Object& BuildStartPanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& start = panel::ScreenPanel(screens, "Start Panel", 0);
  start.AddComponent<StartPanelController>();
  Object& content = panel::SafeContent(start);
  // The numbers after these calls are child indexes within content. The level text is reached as
  // child 0 of child 5, so a new element belongs after the level row, and the row's own caption
  // after its text.
  Label(content, "Title", RectDef::At(kTop, {0, -260}, {1000, 220}), "RIMGUARD", 190,
        panel::kOrange);  // 0
  Label(content, "Tagline", RectDef::At(kTop, {0, -540}, {900, 90}), "DEFEND THE RIM", 64,
        panel::kGold);  // 1
  panel::TextButton(
      content, "Start Button", RectDef::At(kBottom, {0, 400}, {700, 230}), panel::kGreen, "PLAY",
      [handler] {
        if (handler) handler->StartGame();
      },
      120);  // 2
  panel::TextButton(
      content, "Shop Button", RectDef::At(kBottom, {0, 200}, {480, 150}), panel::kBlue, "SHOP",
      [handler] {
        if (handler) handler->OpenMarket();
      },
      72);  // 3
  // Below the court, where it covers nobody; the level sits above it under the tagline.
  FeverModeButton(content, hub, RectDef::At(kBottom, {0, 650}, {640, 140}));  // 4
  ui::Image& levelRow =
      panel::Card(content, "Level Row", RectDef::At(kTop, {0, -700}, {440, 150}), panel::kNavy);
  // This panel has no dim backdrop, so touches beside its buttons can reach the game, and the row
  // must not stop them.
  levelRow.raycastTarget = false;  // 5
  Label(levelRow.object(), "Level Text", RectDef::At(kCentre, {0, -14}, {400, 110}), "  1", 96);
  Label(levelRow.object(), "Caption", RectDef::At(kTop, {0, 50}, {300, 70}), "LEVEL", 56,
        panel::kGold);
  AddSettingsButton(start, hub);
  hub.startPanel = &start;
  return start;
}

Object& BuildPausePanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& pause = panel::ScreenPanel(screens, "Pause Panel", 0.7f);
  pause.AddComponent<PausePanelController>();
  Object& content = panel::SafeContent(pause);
  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 60}, {860, 820}));
  Label(card.object(), "Title", RectDef::At(kTop, {0, -70}, {760, 150}), "PAUSED", 130,
        panel::kGold);
  Picture(card.object(), "Icon", RectDef::At(kCentre, {0, 60}, {200, 200}), SpriteName::Pause);
  panel::TextButton(
      card.object(), "Resume Button", RectDef::At(kBottom, {0, 80}, {620, 200}), panel::kGreen,
      "RESUME",
      [handler] {
        if (handler) handler->ResumeGame();
      },
      100);
  // Placed on the content, below the card: 150 high and centred 560 under the middle, it starts at
  // 485, while the card, 820 high and raised by 60, ends at 350.
  FeverModeButton(content, hub, RectDef::At(kCentre, {0, -560}, {560, 150}));
  AddSettingsButton(pause, hub);
  hub.pausePanel = &pause;
  return pause;
}

Object& BuildSettingsPanel(Object& screens, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& settingsPanel = panel::ScreenPanel(screens, "Settings Panel", 0.75f);
  auto& settings = settingsPanel.AddComponent<SettingsPanelController>();
  Object& content = panel::SafeContent(settingsPanel);
  ui::Image& card = panel::Card(content, "Card", RectDef::At(kCentre, {0, 80}, {900, 820}));
  Label(card.object(), "Title", RectDef::At(kTop, {0, -60}, {800, 140}), "SETTINGS", 110,
        panel::kGold);
  Ref<SettingsPanelController> controller = &settings;
  SwitchRow sound = Switch(card.object(), "Sound", -240, [controller] {
    if (controller) controller->soundToggle();
  });
  SwitchRow vibration = Switch(card.object(), "Vibration", -480, [controller] {
    if (controller) controller->vibrationToggle();
  });
  // Placed in the content and not in the card, which would put it three levels below the panel
  // instead of two.
  ui::Button& back =
      panel::IconButton(content, "Back Button", RectDef::At(kBottom, {0, 260}, {180, 180}),
                        SpriteName::Back, panel::kRed, {});
  Ref<Object> pressed = &back.object();
  back.onClick.AddListener([handler, pressed] {
    if (handler && pressed) handler->Back(*pressed);
  });

  // Both rows start with the SoundOn icon and a plain white caption; the controller gets the
  // images here and, below, the sprites to show in them.
  settings.soundImageObject = sound.icon;
  settings.soundTextImageObject = sound.caption;
  settings.vibrationImageObject = vibration.icon;
  settings.vibrationTextImageObject = vibration.caption;
  settings.soundOnImage = panel::Sprite(SpriteName::SoundOn);
  settings.soundOffImage = panel::Sprite(SpriteName::SoundOff);
  settings.vibrationOnImage = panel::Sprite(SpriteName::VibrationOn);
  settings.vibrationOffImage = panel::Sprite(SpriteName::VibrationOff);
  settings.soundOnTextImage = settings.vibrationOnTextImage =
      panel::CaptionPill("Enabled", panel::kGreen);
  settings.soundOffTextImage = settings.vibrationOffTextImage =
      panel::CaptionPill("Disabled", panel::kGrey);
  hub.settingsPanel = &settingsPanel;
  return settingsPanel;
}

}  // namespace rg
