// The hub's settings, haptics and outbound links.
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "flow/ButtonHandler.h"
#include "flow/Panels.h"
#include "services/OutboundLinks.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {

// The panel to leave is found as the button's grandparent, so a settings button has to sit exactly
// two levels below it. With no grandparent nothing opens.
void ButtonHandler::OpenSettings(Object& pressedButton) {
  Object* holder = pressedButton.parent() ? pressedButton.parent()->parent() : nullptr;
  if (!holder) return;
  lastPanel = holder;
  holder->SetActive(false);
  Show(settingsPanel);
}

// Closes the pressed button's grandparent and returns to the panel OpenSettings stored in
// lastPanel.
void ButtonHandler::Back(Object& pressedButton) {
  Object* settings = pressedButton.parent() ? pressedButton.parent()->parent() : nullptr;
  if (settings) settings->SetActive(false);
  Show(lastPanel);
}

// Reads the stored switch again, so call it after the switch changes for the volume to follow.
void ButtonHandler::ApplySettings() {
  const bool soundOn = keys::SoundSwitchOn(progress().GetString(keys::kSound));
  AudioListener::SetVolume(world(), soundOn ? 1.0f : 0.0f);
}

// The stored vibration switch is checked here, so the methods below need not ask. A world without
// a haptics service stays still.
void ButtonHandler::PlayHaptic(HapticKind kind) {
  if (!keys::VibrationSwitchOn(progress().GetString(keys::kVibration))) return;
  if (auto* haptics = world().Get<Haptics>()) haptics->Play(kind);
}

void ButtonHandler::VibratePop() {
  PlayHaptic(HapticKind::Pop);
}

void ButtonHandler::VibratePeek() {
  PlayHaptic(HapticKind::Peek);
}

void ButtonHandler::VibrateNope() {
  PlayHaptic(HapticKind::Nope);
}

void ButtonHandler::Vibrate() {
  PlayHaptic(HapticKind::Vibrate);
}

void ButtonHandler::RateUs() {
  OpenStorePage(world());
}

void ButtonHandler::OpenSocialPage() {
  // The rg:: is needed: without it the name would find this member and not the free function.
  rg::OpenSocialPage(world());
}

}  // namespace rg
