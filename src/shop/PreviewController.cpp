#include "shop/PreviewController.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/World.h"
#include "shop/MenuPlayerController.h"

namespace rg {

namespace {

// In front of the camera at the stage's origin, 1.45 m up: a player stands on the podium in full,
// a sneaker preview brings the feet close (a little right of the middle, clear of the coin-video
// button in the stage's lower left corner), a ball floats at eye height.
constexpr Vec3 kPlayerSpot{0, 0.5f, -8};
constexpr Vec3 kSneakerSpot{-0.3f, 1.2f, -3};
constexpr Vec3 kBallSpot{0, 1.45f, -15};
constexpr float kPlayerTilt = 15;
constexpr float kSneakerTilt = 30;
// The sneaker close shot does not turn round (from behind, or end on, a shoe reads as a box):
// it holds the shoes in three-quarter view, toes toward the camera's right, and sways about it.
constexpr float kSneakerFacing = 35;
constexpr float kSneakerSwing = 25;
constexpr float kSneakerSwingSeconds = 6;
// These two balls' patterns read the right way up only when turned.
constexpr float kTurnedBallTilt = -90;

// Tilted toward the camera, turned about the model's own up axis.
Quat Pose(float tiltDegrees, float turnDegrees) {
  return EulerToQuat({tiltDegrees, 0, 0}) * EulerToQuat({0, turnDegrees, 0});
}

template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
  return list[static_cast<size_t>(index >= 0 && index < static_cast<int>(list.size()) ? index : 0)];
}

void DestroyHeld(Ref<Object>& held) {
  if (held) held->Destroy();
  held.Reset();
}

}  // namespace

void PreviewController::Describe(Inspector& inspector) {
  inspector.Field("currentPlayerObject", currentPlayerObject);
  inspector.Field("currentBallObject", currentBallObject);
  inspector.Field("currentSneakerObject", currentSneakerObject);
}

void PreviewController::OnDisable() {
  DestroyPreviews();
}

void PreviewController::OnFrame() {
  Object* model = shownModel();
  if (!model) return;
  turnDegrees_ += turnDegreesPerSecond * world().time().deltaTime;
  model->transform().SetLocalRotation(Pose(tiltDegrees_, Facing(*model)));
}

float PreviewController::Facing(const Object& model) const {
  if (&model != currentSneakerObject.get()) return turnDegrees_;
  const float phase =
      glm::two_pi<float>() * turnDegrees_ / (turnDegreesPerSecond * kSneakerSwingSeconds);
  return kSneakerFacing + kSneakerSwing * std::sin(phase);
}

Object* PreviewController::shownModel() const {
  for (const Ref<Object>* held : {&currentPlayerObject, &currentBallObject, &currentSneakerObject})
    if (*held) return held->get();
  return nullptr;
}

void PreviewController::DestroyPreviews() {
  DestroyHeld(currentSneakerObject);
  DestroyHeld(currentPlayerObject);
  DestroyHeld(currentBallObject);
}

Object& PreviewController::Place(const Template& recipe, Vec3 position, float tiltDegrees) {
  DestroyPreviews();
  tiltDegrees_ = tiltDegrees;
  Object& model = world().Instantiate(recipe, stage.get());
  model.transform().SetLocalPosition(position);
  model.transform().SetLocalRotation(Pose(tiltDegrees_, Facing(model)));
  return model;
}

Object* PreviewController::PlacePlayer(int playerCode, Vec3 position, float tiltDegrees) {
  if (playerTemplates.empty()) return nullptr;
  return &Place(Clamped(playerTemplates, playerCode), position, tiltDegrees);
}

void PreviewController::ChangePlayerPreview(int playerCode, int /*sneakerCode*/) {
  currentPlayerObject = PlacePlayer(playerCode, kPlayerSpot, kPlayerTilt);
}

void PreviewController::ChangeSneakerPreview(int sneakerCode, int playerCode) {
  currentSneakerObject = PlacePlayer(playerCode, kSneakerSpot, kSneakerTilt);
  if (auto* model = currentSneakerObject
                        ? currentSneakerObject->GetComponent<MenuPlayerController>()
                        : nullptr)
    model->ChangeShoes(sneakerCode);
}

void PreviewController::ChangeBallPreview(int ballCode) {
  if (ballTemplates.empty()) return;
  const bool turned = ballCode == 7 || ballCode == 10;
  currentBallObject =
      &Place(Clamped(ballTemplates, ballCode), kBallSpot, turned ? kTurnedBallTilt : 0);
}

namespace {

template <class Change>
void TryOn(const Ref<Object>& model, Change change) {
  if (auto* menu = model ? model->GetComponent<MenuPlayerController>() : nullptr) change(*menu);
}

}  // namespace

void PreviewController::ChangeHatPreview(int hatCode, int playerCode) {
  currentPlayerObject = PlacePlayer(playerCode, kPlayerSpot, kPlayerTilt);
  TryOn(currentPlayerObject, [hatCode](MenuPlayerController& m) { m.ChangeHat(hatCode); });
}

void PreviewController::ChangeBagPreview(int bagCode, int playerCode) {
  currentPlayerObject = PlacePlayer(playerCode, kPlayerSpot, kPlayerTilt);
  TryOn(currentPlayerObject, [bagCode](MenuPlayerController& m) { m.ChangeBag(bagCode); });
}

void PreviewController::ChangeSleevePreview(int sleeveCode, int playerCode) {
  currentPlayerObject = PlacePlayer(playerCode, kPlayerSpot, kPlayerTilt);
  TryOn(currentPlayerObject, [sleeveCode](MenuPlayerController& m) { m.ChangeSleeve(sleeveCode); });
}

std::string PreviewController::GetPlayerTemplateName(int playerCode) const {
  if (playerCode < 0 || playerCode >= static_cast<int>(playerTemplates.size()))
    return kFallbackName;
  return playerTemplates[static_cast<size_t>(playerCode)].name;
}

}  // namespace rg
