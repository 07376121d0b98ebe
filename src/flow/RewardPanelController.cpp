/*
 * Runs the reveal panels through one code path, with their differences held in constant kinds.
 * Opening a panel places the model picked by the saved counter, switches on the reward camera if
 * the kind uses it, starts the wait for the refusal button and fades the flash; the frames that
 * follow turn the model and the rays. Closing undoes this: camera off, wait stopped, model
 * destroyed. The counter that picks the model also sets how far MakeAllShownUntilCurrent marks the
 * shop's items.
 */
#include "flow/RewardPanelController.h"

#include "engine/core/Find.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

// The closing false keeps this panel from looking up the tagged reward camera when it opens.
const RewardPanelKind kSneakerRewardPanel{"SneakerRewardPanelController",
                                          "ShowCurrentSneakerAfterLevelCompleted",
                                          "sneakerVisuals",
                                          "currentSneakerVisual",
                                          &keys::kCollectableCategories[0],
                                          {0, 0, -4.75f},
                                          {20, 0, 0},
                                          false};
const RewardPanelKind kHatRewardPanel{"HatRewardPanelController",
                                      "ShowCurrentHatAfterLevelCompleted",
                                      "hatVisuals",
                                      "currentHatVisual",
                                      &keys::kCollectableCategories[1],
                                      {0, 0, -4.75f},
                                      {20, 0, 0},
                                      true};
const RewardPanelKind kSleeveRewardPanel{"SleeveRewardPanelController",
                                         "ShowCurrentSleeveAfterLevelCompleted",
                                         "sleeveVisuals",
                                         "currentSleeveVisual",
                                         &keys::kCollectableCategories[2],
                                         {0, 0.3f, -4.75f},
                                         {0, 0, -45},
                                         true};
const RewardPanelKind kBagRewardPanel{"BagRewardPanelController",
                                      "ShowCurrentBagAfterLevelCompleted",
                                      "bagVisuals",
                                      "currentBagVisual",
                                      &keys::kCollectableCategories[3],
                                      {0, 0.45f, -4.75f},
                                      {0, 0, 0},
                                      true};
// Without a category, VisualEntry and MakeAllShownUntilCurrent go by the boss counter, and the
// items marked are the player characters.
const RewardPanelKind kCharacterRewardPanel{"CharacterRewardPanelController",
                                            "ShowCurrentBossAfterLevelCompleted",
                                            "characterVisuals",
                                            "currentCharacterVisual",
                                            nullptr,
                                            {0, -0.5f, -6},
                                            {0, 0, 0},
                                            true};

void RewardPanelController::Describe(Inspector& inspector) {
  std::vector<std::string> names;
  for (const Template& visual : visuals) names.push_back(visual.name);
  // Field and operation names come from the kind, so the panels share this description yet keep
  // their own names.
  inspector.Field(kind_.visualsField, names);
  inspector.Field(kind_.currentVisualField, currentVisual);
  inspector.Field("noThanksButton", noThanksButton);
  inspector.Field("rewardCamera", rewardCamera);
  inspector.Field("visualEntry", VisualEntry());
  inspector.Operation(kind_.showOperation, [this] { ShowCurrentAfterLevelCompleted(); });
  inspector.Operation("MakeAllShownUntilCurrent", [this] { MakeAllShownUntilCurrent(); });
}

void RewardPanelController::OnEnable() {
  ShowCurrentAfterLevelCompleted();
}

void RewardPanelController::ShowCurrentAfterLevelCompleted() {
  PlaceModel();
  if (kind_.usesRewardCamera) {
    rewardCamera = FindComponentWithTag<Camera>(world(), kRewardCameraTag);
    if (rewardCamera) rewardCamera->SetEnabled(true);
  }
  // The show operation can run again while the panel is open; without this stop, the earlier wait
  // would still be running beside the new one.
  StopRoutine(delayedActivateRoutine);
  delayedActivateRoutine =
      StartRoutine(DelayedActivate(noThanksButton, RemoteVariables::values().noThanksButtonDelay));
  Flash();
}

void RewardPanelController::OnDisable() {
  if (rewardCamera) rewardCamera->SetEnabled(false);
  StopRoutine(delayedActivateRoutine);
  if (currentVisual) currentVisual->Destroy();
  currentVisual.Reset();
}

void RewardPanelController::OnFrame() {
  const float dt = world().time().deltaTime;
  if (currentVisual) {
    // The angle is summed here and the rotation rebuilt from the kind's tilt, so the model spins
    // about its own tilted axis. At 50 degrees per second a turn takes 7.2 seconds.
    turnDegrees_ += turnDegreesPerSecond * dt;
    currentVisual->transform().SetLocalRotation(EulerToQuat(kind_.modelEulerDegrees) *
                                                EulerToQuat({0, turnDegrees_, 0}));
  }
  // The rays have no tilt to restore, so a small step is multiplied onto the rotation they already
  // have.
  if (rays)
    rays->transform().SetLocalRotation(rays->transform().localRotation() *
                                       EulerToQuat({0, 0, -raysDegreesPerSecond * dt}));
}

Routine RewardPanelController::DelayedActivate(Ref<Object> target, float delay) {
  co_await WaitSeconds(delay);
  if (target) target->SetActive(true);
}

// Counters below 2 never come from the game's own flow; they still show a model of the list
// (the remainder is taken non-negative) rather than none.
int RewardPanelController::VisualEntry() const {
  const int count = static_cast<int>(visuals.size());
  const ProgressStore& progress = Progress(world());
  // An empty list passes 1 as its count, so the boss lookup is not handed zero; the test below
  // still yields -1, since no entry from 0 up is less than a count of 0.
  const int entry =
      kind_.category
          ? CollectedItemPicture(progress.GetInt(kind_.category->counterKey),
                                 kind_.category->cycleLength)
          : BossRewardPicture(progress.GetInt(keys::kCurrentBossIndex), count > 0 ? count : 1);
  return entry < count ? entry : -1;
}

void RewardPanelController::PlaceModel() {
  // The old model goes before the new entry is checked, so a counter without a picture leaves the
  // stage empty instead of showing the previous prize.
  if (currentVisual) currentVisual->Destroy();
  currentVisual.Reset();
  const int entry = VisualEntry();
  if (entry < 0) return;
  Object& model = world().Instantiate(visuals[static_cast<size_t>(entry)], stage.get());
  model.transform().SetLocalPose(kind_.modelPosition, EulerToQuat(kind_.modelEulerDegrees));
  // Without a stage the model has no parent and keeps the layers of its template.
  if (stage) model.SetLayerRecursively(stage->layer());
  turnDegrees_ = 0;
  // The prize pops out of the flash.
  model.transform().SetLocalScale(Vec3(0.01f));
  // OutBack overshoots full size a little before it settles at 1.
  tween::Scale(model, Vec3(1), kPopSeconds).SetEase(Ease::OutBack);
  currentVisual = &model;
}

void RewardPanelController::Flash() {
  auto* sheet = flash ? flash->GetComponent<ui::Graphic>() : nullptr;
  if (!sheet) return;
  // The last fade left the sheet at alpha 0, so it must be made opaque again before a reopened
  // panel can flash.
  sheet->color.a = 1;
  ui::Fade(*sheet, 0, kFlashSeconds);
}

void RewardPanelController::MakeAllShownUntilCurrent() {
  ProgressStore& progress = Progress(world());
  const keys::CosmeticCategory& items = kind_.category ? *kind_.category->items : keys::kPlayers;
  const int last = kind_.category ? CollectedItem(progress.GetInt(kind_.category->counterKey),
                                                  kind_.category->cycleLength)
                                  : BossCharacterIndex(progress.GetInt(keys::kCurrentBossIndex));
  // The batch lives until the function returns and so spans all the writes of the loop.
  ProgressStore::SaveBatch batch(progress);
  // The item on offer is included: with last at 3, items 0, 1, 2 and 3 are marked.
  for (int item = 0; item <= last; ++item) SetItemShown(progress, items, item, true);
}

}  // namespace rg
