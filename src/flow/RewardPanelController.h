#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "flow/RewardVisuals.h"

namespace rg {

class Camera;
namespace keys {
struct CollectableCategory;
}

// How one of the five reveal panels differs from the others: its names, the counter that picks
// the item on offer and where its model stands in front of the reward camera.
struct RewardPanelKind {
  std::string_view typeName;       // the component's name to the driver
  std::string_view showOperation;  // the opening, by the name the panel's scripts know
  std::string_view visualsField, currentVisualField;
  // The collectable category offered; none for the beaten boss's character.
  const keys::CollectableCategory* category;
  Vec3 modelPosition;  // on the stage; its camera looks down the stage's -z from the origin
  Vec3 modelEulerDegrees;
  // The sneaker panel is seen through a camera of its own, which the scene switches with it.
  bool usesRewardCamera;
};

extern const RewardPanelKind kSneakerRewardPanel, kHatRewardPanel, kSleeveRewardPanel,
    kBagRewardPanel, kCharacterRewardPanel;

// A reward reveal panel: while it is open it shows the item won in the level (or the beaten
// boss's character) turning on the reward stage, seen through the camera that draws into the
// panel, with a flash and turning rays as it opens; its refusal button comes up after "No
// Thanks Button Delay" seconds. Closing the panel removes the model and stops the camera.
class RewardPanelController : public Component, public RewardVisuals {
 public:
  static constexpr std::string_view kRewardCameraTag = "RewardCamera";
  static constexpr float kFlashSeconds = 0.45f;
  static constexpr float kPopSeconds = 0.4f;

  explicit RewardPanelController(const RewardPanelKind& kind) : kind_(kind) {}

  std::string_view TypeName() const override { return kind_.typeName; }
  void Describe(Inspector& inspector) override;
  const RewardPanelKind& kind() const { return kind_; }

  // Scene data. Visual j is the model of item j + 1 (of character j for the character panel).
  std::vector<Template> visuals;
  Ref<Object> stage;  // the models stand on it, on its layer
  Ref<Object> noThanksButton;
  Ref<Object> flash;  // a white sheet over the panel that fades out as it opens
  Ref<Object> rays;   // turning behind the model
  float turnDegreesPerSecond = 50;
  float raysDegreesPerSecond = 25;

  Ref<Object> currentVisual;
  RoutineHandle delayedActivateRoutine;
  Ref<Camera> rewardCamera;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void ShowCurrentAfterLevelCompleted();
  Routine DelayedActivate(Ref<Object> target, float delay);
  // Marks the category's items up to the one on offer as shown in the shop.
  void MakeAllShownUntilCurrent();
  // The visual shown for the saved counter; -1 when the list has none for it.
  int VisualEntry() const;

  const std::vector<Template>& Visuals() const override { return visuals; }

 private:
  void PlaceModel();
  void Flash();

  const RewardPanelKind& kind_;
  float turnDegrees_ = 0;
};

}  // namespace rg
