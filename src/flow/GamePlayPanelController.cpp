/*
 * Drives the display shown during a level: it finds its parts, switches counters on or off by
 * remote tuning and scene, and plays the foul and block banners. OnEnable does the whole setup
 * each time the panel appears, so the other methods can rely on foulText and the hub references,
 * which may still be empty. Fouls and blocks arrive as calls that start routines, and both
 * routines share the pulse timing. OnDisable puts the banners back to their resting state, since
 * hiding can cut a routine short at any step.
 */
#include "flow/GamePlayPanelController.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelLabel.h"
#include "match/GameController.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"
#include "tutorial/TutorialController.h"

namespace rg {

namespace {

constexpr float kBannerFadeSeconds = 3;
constexpr float kWhistleFlightSeconds = 1;
constexpr float kPulseSeconds = 0.5f;
// Four pulses of half a second take 2 seconds. The count is even, so the foul banner ends on its
// scale of 1.
constexpr int kPulses = 4;
constexpr int kCounterIcons = 3;

void SetActive(const Ref<Object>& object, bool active) {
  if (object) object->SetActive(active);
}

bool IsActive(const Ref<Object>& object) {
  return object && object->activeSelf();
}

// A banner that is not active is skipped, so only the one the scene uses fades.
void FadeOutBanner(const Ref<Object>& banner) {
  if (!IsActive(banner)) return;
  if (auto* image = banner->GetComponent<ui::Image>())
    ui::Fade(*image, 0, kBannerFadeSeconds).SetEase(Ease::Linear);
}

}  // namespace

void GamePlayPanelController::Describe(Inspector& inspector) {
  inspector.Field("foulCount", foulCount);
  inspector.Field("blockCount", blockCount);
  inspector.Field("heartCount", heartCount);
  inspector.Field("buttonHandler", buttonHandler);
  inspector.Field("gameController", gameController);
  inspector.Operation("SetFoulText", [this] { SetFoulText(); });
  inspector.Operation("Faul", [this] { Faul(); });
  inspector.Operation("ActivateBlockText", [this] { ActivateBlockText(); });
  inspector.Operation("DeactivateHeartImage", [this] { DeactivateHeartImage(); });
  inspector.Operation("ResetHeartImages", [this] { ResetHeartImages(); });
}

// Looks everything up anew and applies tuning first, scene rules last.
void GamePlayPanelController::OnEnable() {
  const RemoteValues& tuning = RemoteVariables::values();
  if (IsActive(LevelObject))
    if (auto* label = LevelObject->child(kLabelChild)
                          ? LevelObject->child(kLabelChild)->GetComponent<ui::Text>()
                          : nullptr)
      label->text = LevelLabel(Progress(world()).GetInt(keys::kLevel));
  FadeOutBanner(BossLevelText);
  FadeOutBanner(BonusLevelText);

  // The pieces are found by child position, so reordering the children in the scene breaks the
  // lookup. Each step allows for a missing parent and leaves the reference empty.
  Object* content = object().child(kContentChild);
  Object* bar = content ? content->child(kFoulBarChild) : nullptr;
  foulBar = bar;
  Object* label = bar ? bar->child(kLabelChild) : nullptr;
  foulText = label ? label->GetComponent<ui::Text>() : nullptr;
  buttonHandler = FindComponentWithTag<ButtonHandler>(world(), ButtonHandler::kTag);
  gameController = FindComponentWithName<GameController>(world(), GameController::kObjectName);

  // Back from a panel over an open tutorial prompt, the game stays stopped for the prompt.
  world().time().timeScale = content && TutorialController::IsShown(*content) ? 0 : 1;
  SetActive(foulBar, tuning.activateFoul);
  if (tuning.activateFoul) SetFoulText();
  // Retry is offered only while the level has not been passed.
  if (buttonHandler && !buttonHandler->passLevel) SetActive(retryButton, true);
  SetActive(HeartShadows, tuning.activateHeartCounter);
  SetActive(HeartImages, tuning.activateHeartCounter);
  SetActive(BallShadows, tuning.activateBallCounter);

  // This must come after the tuning switches above, which would otherwise turn these parts on
  // again. The tutorial and ball machine scenes hide the ball shadows, hearts and foul bar; the
  // boss scene hides only the ball shadows.
  const std::string& scene = world().activeSceneName();
  if (scene == "Tutorial" || scene == "BallMachine") {
    for (const Ref<Object>* hidden : {&BallShadows, &HeartImages, &HeartShadows, &foulBar})
      SetActive(*hidden, false);
  } else if (scene == "Boss") {
    SetActive(BallShadows, false);
  }
}

void GamePlayPanelController::OnDisable() {
  for (const Ref<Object>* banner : {&FaulText, &BlockText}) {
    SetActive(*banner, false);
    // A routine stopped in mid-pulse can leave a banner at 1.5 or 0.5, so the scale is reset for
    // the next showing.
    if (*banner) (*banner)->transform().SetLocalScale(Vec3(1));
  }
  // LaunchWhistle hides the banner's own whistle, and the stopped routine can no longer bring it
  // back.
  if (FaulText && FaulText->child(kWhistleChild)) FaulText->child(kWhistleChild)->SetActive(true);
}

void GamePlayPanelController::ResetFoulText() {
  foulCount = 0;
  SetFoulText();
}

void GamePlayPanelController::SetFoulText() {
  const RemoteValues& tuning = RemoteVariables::values();
  if (!tuning.activateFoul || !foulText) return;
  foulText->text = std::to_string(foulCount) + "/" + std::to_string(tuning.foulCounter);
}

// The text is refreshed before the routine raises the count, so it shows the count without this
// foul. The callback in LaunchWhistle writes the new one.
void GamePlayPanelController::Faul() {
  if (RemoteVariables::values().activateFoul) SetFoulText();
  StartRoutine(FaulAnimation());
}

Routine GamePlayPanelController::FaulAnimation() {
  // Counts the foul even when the foul bar is switched off by tuning.
  foulCount += 1;
  SetActive(BlockText, false);
  SetActive(FaulText, true);
  if (RemoteVariables::values().activateFoul) LaunchWhistle();
  co_await WaitSeconds(0.5);
  // Swells to 1.5 on even steps and returns to 1 on odd ones. Each wait matches the tween's
  // length, so one scale ends before the next begins. With the half-second lead the banner stays
  // for 2.5 seconds.
  for (int i = 0; i < kPulses; ++i) {
    const float scale = i % 2 == 0 ? 1.5f : 1.0f;
    if (FaulText) tween::Scale(*FaulText, Vec3(scale), kPulseSeconds).SetEase(Ease::Linear);
    co_await WaitSeconds(kPulseSeconds);
  }
  SetActive(FaulText, false);
  if (FaulText && FaulText->child(kWhistleChild)) FaulText->child(kWhistleChild)->SetActive(true);
}

// The bar keeps the old count until the flying copy of the whistle lands on it.
void GamePlayPanelController::LaunchWhistle() {
  Object* whistle = FaulText ? FaulText->child(kWhistleChild) : nullptr;
  if (!whistle || !imagePlace) return;
  const Vec3 start = whistle->transform().position();
  // The copy goes under the banner's parent, so neither the banner's pulsing nor its hiding
  // affects the flight.
  Object& flyer = world().Copy(*whistle, FaulText->parent());
  whistle->SetActive(false);
  flyer.SetActive(true);
  flyer.transform().SetLocalScale(Vec3(0.5f));
  flyer.transform().SetPosition(start);
  // Held as a Ref so that the callback can tell whether the copy still exists.
  Ref<Object> flying = &flyer;
  tween::Move(flyer, imagePlace->transform().position(), kWhistleFlightSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this, flying] {
        SetFoulText();
        if (flying) flying->Destroy();
      });
}

void GamePlayPanelController::ActivateBlockText() {
  if (RemoteVariables::values().activateBallCounter) ActivateBallImage();
  StartRoutine(ActivateBlockTextRoutine());
}

// Lights the icons in order, with blockCount as the index of the next: the first block lights
// child 0, the third child 2, and later ones change nothing.
void GamePlayPanelController::ActivateBallImage() {
  const std::string& scene = world().activeSceneName();
  if (scene == "BallMachine" || scene == "Boss" || blockCount >= kCounterIcons) return;
  if (BallImages && BallImages->child(blockCount)) BallImages->child(blockCount)->SetActive(true);
  blockCount += 1;
}

Routine GamePlayPanelController::ActivateBlockTextRoutine() {
  if (!BlockText) co_return;
  auto* image = BlockText->GetComponent<ui::Image>();
  // With an empty list the banner keeps the picture it has.
  if (image && !blockTexts.empty()) {
    image->sprite = blockTexts[world().random().Range(0, static_cast<int>(blockTexts.size()))];
    image->SetNativeSize();
  }
  BlockText->SetActive(true);
  for (int i = 0; i < kPulses; ++i) {
    const float scale = i % 2 == 0 ? 0.5f : 0.75f;
    // Checked again at each pulse, since the banner may be gone after a wait.
    if (BlockText) tween::Scale(*BlockText, Vec3(scale), kPulseSeconds).SetEase(Ease::Linear);
    co_await WaitSeconds(kPulseSeconds);
  }
  SetActive(BlockText, false);
}

// Hearts go from the last to the first: heartCount runs 2, 1, 0 and then -1, where further calls
// do nothing.
void GamePlayPanelController::DeactivateHeartImage() {
  if (heartCount < 0) return;
  if (HeartImages && HeartImages->child(heartCount))
    HeartImages->child(heartCount)->SetActive(false);
  heartCount -= 1;
}

void GamePlayPanelController::ResetHeartImages() {
  for (int i = 0; i < kCounterIcons; ++i)
    if (HeartImages && HeartImages->child(i)) HeartImages->child(i)->SetActive(true);
  // Points at the last heart again, index 2, to match the three just lit.
  heartCount = kCounterIcons - 1;
}

}  // namespace rg
