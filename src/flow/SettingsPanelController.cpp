/*
 * Keeps the sound and vibration switches in step with the progress store. Enabling the panel reads
 * both stored texts and picks the pictures; each toggle flips its text, stores it and redraws its
 * own pair.
 */
#include "flow/SettingsPanelController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// Lets a scene omit any of the four images without breaking the switch itself.
void ShowPicture(const Ref<ui::Image>& image, const ui::SpriteRef& picture) {
  if (image) image->sprite = picture;
}

std::string_view SwitchText(bool on) {
  return on ? keys::kEnabled : keys::kDisabled;
}

}  // namespace

void SettingsPanelController::Describe(Inspector& inspector) {
  inspector.Operation("setToggleButtons", [this] { setToggleButtons(); });
  inspector.Operation("soundToggle", [this] { soundToggle(); });
  inspector.Operation("vibrationToggle", [this] { vibrationToggle(); });
}

void SettingsPanelController::OnEnable() {
  setToggleButtons();
}

// Only "Disabled" shows the off pictures, for either switch.
void SettingsPanelController::setToggleButtons() {
  ProgressStore& progress = Progress(world());
  ShowSound(progress.GetString(keys::kSound) != keys::kDisabled);
  ShowVibration(progress.GetString(keys::kVibration) != keys::kDisabled);
}

void SettingsPanelController::soundToggle() {
  ProgressStore& progress = Progress(world());
  // The new state is on only if the stored text is exactly "Disabled". Anything else counts as on,
  // so a first press with no such text stored turns the sound off.
  const bool on = progress.GetString(keys::kSound) == keys::kDisabled;
  progress.SetString(keys::kSound, std::string(SwitchText(on)));
  ShowSound(on);
  // Applies the choice to the listener at once; storing the text and changing the pictures do not
  // touch the volume.
  AudioListener::SetVolume(world(), on ? 1.0f : 0.0f);
}

void SettingsPanelController::vibrationToggle() {
  ProgressStore& progress = Progress(world());
  const bool on = progress.GetString(keys::kVibration) == keys::kDisabled;
  progress.SetString(keys::kVibration, std::string(SwitchText(on)));
  ShowVibration(on);
}

void SettingsPanelController::ShowSound(bool on) {
  ShowPicture(soundImageObject, on ? soundOnImage : soundOffImage);
  ShowPicture(soundTextImageObject, on ? soundOnTextImage : soundOffTextImage);
}

void SettingsPanelController::ShowVibration(bool on) {
  ShowPicture(vibrationImageObject, on ? vibrationOnImage : vibrationOffImage);
  ShowPicture(vibrationTextImageObject, on ? vibrationOnTextImage : vibrationOffTextImage);
}

}  // namespace rg
