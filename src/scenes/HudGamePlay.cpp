/*
 * Builds the gameplay panel as a tree of UI objects in which a child's number matters as much as
 * its name, so the pieces are created strictly in index order. Small helpers each add one group,
 * such as an icon row, the progress meter or the tutorial. BuildGamePlayPanel calls them and then
 * hands the resulting objects to the panel's controller and the hub. Button presses travel the
 * other way, through lambdas that call the hub.
 */
#include "scenes/HudGamePlay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/LevelSliderController.h"
#include "scenes/PanelKit.h"

namespace rg {

namespace {

using namespace panel;
using ui::RectDef;
using ui::SpriteName;

constexpr Color kShade{0, 0, 0, 0.28f};

// Three icons in a row, right to left from the screen edge, as the counters fill.
Object& IconRow(Object& hud, const char* name, float y, SpriteName icon) {
  // A step of 110 leaves a gap of 10 between icons 100 wide, so three of them, at 5, 115 and 225,
  // use up the row's 330. A fourth icon would need a wider row.
  Object& row = ui::CreateUiObject(hud, name, RectDef::At(kTopRight, {-36, y}, {330, 110}));
  for (int i = 0; i < 3; ++i)
    Picture(row, std::string(name) + " " + std::to_string(i),
            RectDef::At({0, 0.5f}, {5 + i * 110.0f, 0}, {100, 100}), icon);
  return row;
}

void Band(Object& hud, const char* name, float anchorY, float height) {
  // The anchors run from 0 to 1 across, so the band spans the full width. The pivot's height
  // follows anchorY too, which makes the band grow inwards from its edge: 1 with height 270 covers
  // the top 270 units, 0 with 180 the bottom 180.
  RectDef band{{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, 0}, {0, height}};
  Picture(hud, name, band, SpriteName::White, kShade);
}

Object& FoulBar(Object& hud) {
  ui::Image& bar =
      panel::Card(hud, "Foul Bar", RectDef::At(kTopLeft, {36, -290}, {300, 110}), panel::kNavy);
  bar.raycastTarget = false;
  Label(bar.object(), "Foul Text", RectDef::At({1, 0.5f}, {-24, 0}, {160, 90}), "0/5", 68);
  Picture(bar.object(), "Whistle Icon", RectDef::At({0, 0.5f}, {14, 0}, {90, 90}),
          SpriteName::Whistle);
  return bar.object();
}

// Adds five children to the HUD in a fixed order: shadow, plate, track and two badges. The
// controller sits on the track, and the badges are the track's siblings, so their texts are handed
// to it explicitly.
Object& ProgressMeter(Object& hud) {
  Picture(hud, "Meter Shadow", RectDef::At(kTop, {0, -186}, {600, 84}), SpriteName::Panel,
          {0, 0, 0, 0.35f});
  panel::Card(hud, "Meter Plate", RectDef::At(kTop, {0, -176}, {600, 84}), panel::kNavy)
      .raycastTarget = false;
  ui::Image& track = Picture(hud, "Progress Meter", RectDef::At(kTop, {0, -199}, {420, 38}),
                             SpriteName::Panel, panel::kInk);
  ui::Image& fill =
      Picture(track.object(), "Fill", RectDef::Stretch(), SpriteName::White, panel::kOrange);
  fill.fillMethod = ui::FillMethod::Horizontal;
  fill.fillAmount = 0;
  auto& meter = track.object().AddComponent<LevelSliderController>();
  // Each tuple carries the address of the controller field to fill, so one loop both builds a
  // badge and stores its text object. The badges are 104 wide and centred 250 either side of the
  // middle, so their inner edges at 198 overlap the track's ends at 210.
  for (auto [name, x, color, field] :
       {std::tuple{"Current Level Badge", -250.0f, panel::kOrange, &meter.currentLevelText},
        std::tuple{"Next Level Badge", 250.0f, panel::kGrey, &meter.nextLevelText}}) {
    ui::Image& badge =
        Picture(hud, name, RectDef::At(kTop, {x, -170}, {104, 104}), SpriteName::Circle, color);
    *field = &Label(badge.object(), "Number", RectDef::Stretch(), "1", 56).object();
  }
  return track.object();
}

// A round marker told apart by its shape too, not only its colour: a pressing hand where the
// line starts, a star where it ends. The round face is the part the prompt swaps as the line is
// drawn.
void Marker(Object& prompt, const char* name, Vec2 position, Color color, SpriteName shape) {
  ui::Image& face =
      Picture(prompt, name, RectDef::At(kCentre, position, {170, 170}), SpriteName::Circle, color);
  face.raycastTarget = true;
  Picture(face.object(), "Shape", RectDef::At(kCentre, {0, 0}, {104, 104}), shape);
}

void TutorialPieces(Object& hud) {
  // Created before the prompt so that the prompt, the later sibling, draws over the veil.
  ui::Image& overlay = Picture(hud, "Tutorial Overlay", RectDef::Stretch(), Veil());
  overlay.raycastTarget = true;  // the HUD under the prompt takes no press
  overlay.object().SetActive(false);
  // The prompt's own image is only a frame for the layout: the court shows through it.
  ui::Image& prompt = Picture(hud, "Tutorial Prompt", RectDef::At(kCentre, {0, 0}, {900, 900}),
                              SpriteName::Panel, {1, 1, 1, 0});
  // Up in the sky, clear of the players; the markers sit low on the floor beside the defender,
  // where they hide neither him nor the dunker and his ball in the air above.
  Label(prompt.object(), "Hint", RectDef::At(kCentre, {0, 560}, {900, 200}),
        "DRAW A LINE\nFROM START TO END", 64, panel::kGold);
  Marker(prompt.object(), "Start Marker", {-150, -500}, panel::kGreen, SpriteName::Hand);
  Marker(prompt.object(), "End Marker", {-150, -110}, panel::kRed, SpriteName::Star);
  prompt.object().SetActive(false);
}

Object& Banner(Object& gamePlay, const char* name, const ui::SpriteRef& sprite, Vec2 position,
               Vec2 size) {
  // Starts hidden; a caller that wants the banner up at once activates the returned object.
  Object& banner = Picture(gamePlay, name, RectDef::At(kCentre, position, size), sprite).object();
  banner.SetActive(false);
  return banner;
}

}  // namespace

Object& BuildGamePlayPanel(Object& screens, ButtonHandler& hub, LevelBanner levelBanner) {
  // The button lambdas capture this Ref by value and test it before use, so a press that finds the
  // hub gone does nothing.
  Ref<ButtonHandler> handler = &hub;
  Object& gamePlay = panel::ScreenPanel(screens, "Game Play Panel", 0);
  auto& controller = gamePlay.AddComponent<GamePlayPanelController>();
  Object& hud = panel::SafeContent(gamePlay, "Hud");

  // The trailing numbers are the children's places in the HUD. ProgressMeter takes five and
  // TutorialPieces two, so adding or moving a piece here renumbers what follows it.
  FoulBar(hud);                       // 0
  Band(hud, "Top Shade", 1, 270);     // 1
  Band(hud, "Bottom Shade", 0, 180);  // 2
  Picture(hud, "Level Pill Shadow", RectDef::At(kTop, {0, -62}, {280, 104}), SpriteName::Panel,
          {0, 0, 0, 0.35f});  // 3
  ui::Image& pill = panel::Card(hud, "Level Object", RectDef::At(kTop, {0, -52}, {280, 104}),
                                panel::kOrange);  // 4
  pill.raycastTarget = false;
  Label(pill.object(), "Level Text", RectDef::Stretch(), "  1", 72);
  ProgressMeter(hud);                                                                 // 5 .. 9
  // All four rows share one spot. Each shadow row is created before its full row, so a full icon
  // covers its empty twin, and switching it off uncovers the twin. The full hearts start on, the
  // full balls off.
  Object& heartShadows = IconRow(hud, "Heart Shadows", -60, SpriteName::HeartEmpty);  // 10
  Object& heartImages = IconRow(hud, "Heart Images", -60, SpriteName::Heart);         // 11
  Object& ballShadows = IconRow(hud, "Ball Shadows", -60, SpriteName::BallEmpty);     // 12
  Object& ballImages = IconRow(hud, "Ball Images", -60, SpriteName::Ball);            // 13
  for (int i = 0; i < 3; ++i) ballImages.child(i)->SetActive(false);
  // Child 14, a bare rectangle with no picture. It lies exactly over the foul bar's whistle icon:
  // the bar's corner {36, -290}, plus 14 in and 10 down, since a 90 high icon is centred in a 110
  // high bar. Move the two together.
  Object& landing =
      ui::CreateUiObject(hud, "Whistle Landing", RectDef::At(kTopLeft, {50, -300}, {90, 90}));
  panel::IconButton(hud, "Pause Button", RectDef::At(kTopLeft, {36, -36}, {140, 140}),
                    SpriteName::Pause, panel::kNavyLight, [handler] {
                      if (handler) handler->PauseGame();
                    });  // 15
  ui::Button& fever = panel::TextButton(
      hud, "Fever Mode Button", RectDef::At(kBottomRight, {-40, 60}, {380, 160}), panel::kPurple,
      "MONSTER",
      [handler] {
        if (handler) handler->ClaimFeverMode();
      },
      64);  // 16
  panel::AddVideoBadge(fever);
  fever.object().SetActive(false);
  TutorialPieces(hud);  // 17, 18

  // From here on the pieces are children of the panel itself, beside the HUD, so the numbering
  // starts again at 1.
  ui::Button& retry = panel::TextButton(
      gamePlay, "Retry Button", RectDef::At(kBottomLeft, {40, 60}, {300, 150}), panel::kBlue,
      "RETRY",
      [handler] {
        if (handler) handler->RestartGame();
      },
      64);  // 1
  retry.object().SetActive(false);
  Object& praise = Banner(gamePlay, "Block Praise", panel::Sprite(SpriteName::PraiseGreat),
                          {0, 420}, {640, 160});  // 2
  Object& foul = Banner(gamePlay, "Foul Banner", panel::WordRibbon("FOUL!", panel::kRed), {0, 240},
                        {640, 160});  // 3
  Picture(foul, "Whistle", RectDef::At({0, 0.5f}, {-40, 20}, {150, 150}), SpriteName::Whistle);
  Object& boss = Banner(gamePlay, "Boss Level Banner", panel::Sprite(SpriteName::BossLevel),
                        {0, 560}, {760, 190});  // 4
  Object& bonus = Banner(gamePlay, "Bonus Level Banner", panel::Sprite(SpriteName::BonusLevel),
                         {0, 560}, {760, 190});  // 5
  // Both banners sit at the same place, so at most one is turned on: Boss shows the first, Bonus
  // the second, and None leaves both off.
  boss.SetActive(levelBanner == LevelBanner::Boss);
  bonus.SetActive(levelBanner == LevelBanner::Bonus);
  Banner(gamePlay, "Recording Pointer", panel::Sprite(SpriteName::Hand), {0, 0}, {160, 160});  // 6

  controller.retryButton = &retry.object();
  controller.FaulText = &foul;
  controller.BlockText = &praise;
  controller.BallImages = &ballImages;
  controller.BallShadows = &ballShadows;
  controller.LevelObject = &pill.object();
  controller.BossLevelText = &boss;
  controller.BonusLevelText = &bonus;
  controller.HeartImages = &heartImages;
  controller.HeartShadows = &heartShadows;
  controller.imagePlace = &landing;
  controller.blockTexts = ui::PraiseBanners(ui::SpriteLibrary::Shared());
  // Appended rather than assigned, so the list keeps fever buttons already in it; building this
  // panel twice for one hub would add two.
  hub.feverModeButtons.push_back(&fever.object());
  hub.gamePlayPanel = &gamePlay;
  return gamePlay;
}

}  // namespace rg
