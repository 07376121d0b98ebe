/*
 * Turns a kind of feedback into a short vibration and keeps a record of what was asked for.
 * Initialize opens the back end, and Play logs and records each kind before passing it on, so the
 * record fills even when nothing can shake. The back end is picked at compile time: the browser's
 * vibration call under Emscripten, SDL elsewhere. The base class's own hooks are empty, which is
 * why Recording can return a plain Haptics.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace rg {
namespace {

// How each kind feels on a rumble motor: strength 0..1 and milliseconds.
// Rumble cannot play patterns, so the error pattern is a longer, firmer buzz.
struct Rumble {
  float strength;
  Uint32 milliseconds;
};

Rumble RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::Pop:
      return {0.35f, 35};
    case HapticKind::Peek:
      return {0.2f, 15};
    case HapticKind::Nope:
      return {0.6f, 180};
    case HapticKind::Vibrate:
      return {1.0f, 400};
  }
  // Reached only by a value outside the enum; zero strength for zero milliseconds is no rumble.
  return {0, 0};
}

// A haptic device if there is one, else a game controller's rumble motors.
class SdlHaptics : public Haptics {
 public:
  // Devices are closed before the subsystems they came from are quit. `subsystems_` stays 0 when
  // OpenBackend never ran or SDL refused to start, so the destructor quits only what this object
  // started.
  ~SdlHaptics() override {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
  }

 protected:
  void OpenBackend() override {
    constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
      Log::Info(std::string("Haptics: not available (") + SDL_GetError() + ")");
      return;
    }
    subsystems_ = kSubsystems;
    if (SDL_NumHaptics() > 0) {
      haptic_ = SDL_HapticOpen(0);
      // A haptic device that cannot do simple rumble is closed and set back to null, which lets
      // the controller search below run and keeps PlayOnBackend from choosing it.
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
    }
    // Skipped when a haptic device was found. A controller that fails to open leaves `controller_`
    // null, so the search goes on to the next joystick and ends at the first that opens.
    for (int i = 0; !haptic_ && !controller_ && i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    Log::Info(haptic_ || controller_ ? "Haptics: using a rumble device" : "Haptics: no device");
  }

  void PlayOnBackend(HapticKind kind) override {
    const Rumble r = RumbleFor(kind);
    if (haptic_) {
      SDL_HapticRumblePlay(haptic_, r.strength, r.milliseconds);
    } else if (controller_) {
      // SDL takes motor levels from 0 to 0xFFFF: strength 0.35 becomes 22937 and 1.0 becomes
      // 65535. Both motors get the same level.
      const auto level = static_cast<Uint16>(r.strength * 0xFFFF);
      SDL_GameControllerRumble(controller_, level, level, r.milliseconds);
    }
  }

 private:
  Uint32 subsystems_ = 0;
  SDL_Haptic* haptic_ = nullptr;
  SDL_GameController* controller_ = nullptr;
};

#ifdef __EMSCRIPTEN__
// The browser's vibration call, where the browser has one (phones' browsers mostly do; a
// desktop's or Safari's does not, and the game then plays without it).
class BrowserHaptics : public Haptics {
 protected:
  void OpenBackend() override {
    const bool vibrates = EM_ASM_INT({ return typeof navigator.vibrate == "function" ? 1 : 0; });
    Log::Info(vibrates ? "Haptics: using the browser's vibration"
                       : "Haptics: the browser cannot vibrate");
  }

  // The browser's call takes a duration but no strength, so kinds differ here by length alone: 35
  // ms for Pop, 180 ms for Nope.
  void PlayOnBackend(HapticKind kind) override {
    const Rumble r = RumbleFor(kind);
    EM_ASM(
        {
          if (typeof navigator.vibrate == "function") navigator.vibrate($0);
        },
        r.milliseconds);
  }
};
#endif

}  // namespace

std::string_view HapticName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Pop:
      return "Pop";
    case HapticKind::Peek:
      return "Peek";
    case HapticKind::Nope:
      return "Nope";
    case HapticKind::Vibrate:
      return "Vibrate";
  }
  return "Unknown";
}

std::unique_ptr<Haptics> Haptics::OpenDevice() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserHaptics>();
#else
  return std::make_unique<SdlHaptics>();
#endif
}

std::unique_ptr<Haptics> Haptics::Recording() {
  return std::make_unique<Haptics>();
}

void Haptics::Initialize() {
  if (initialized_) return;
  // Set before opening, so a back end that finds no device is not tried again on the next call.
  initialized_ = true;
  OpenBackend();
}

void Haptics::Play(HapticKind kind) {
  Log::Debug(std::string("Haptic: ") + std::string(HapticName(kind)));
  // At kRecordSize entries the oldest goes before the new one is added, so the record holds the
  // latest 256 kinds in the order played.
  if (played_.size() >= kRecordSize) played_.erase(played_.begin());
  played_.push_back(kind);
  if (initialized_) PlayOnBackend(kind);
}

}  // namespace rg
