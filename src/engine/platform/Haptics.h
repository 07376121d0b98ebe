#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace rg {

// The four kinds of haptic feedback the game gives.
enum class HapticKind {
  Pop,      // light pop
  Peek,     // short peek
  Nope,     // error pattern
  Vibrate,  // plain vibration
};

// "Pop", "Peek", "Nope", "Vibrate".
std::string_view HapticName(HapticKind kind);

// Haptic feedback. Every call is logged at debug level and recorded (the
// automation driver lists them), whether or not a device shakes.
class Haptics {
 public:
  // Uses SDL's haptic or game-controller rumble support when a device exists.
  static std::unique_ptr<Haptics> OpenDevice();
  // Records only; never touches SDL (tests, headless runs).
  static std::unique_ptr<Haptics> Recording();
  virtual ~Haptics() = default;

  // Prepares the device once; later calls do nothing.
  void Initialize();
  bool initialized() const { return initialized_; }
  void Play(HapticKind kind);

  const std::vector<HapticKind>& played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  static constexpr size_t kRecordSize = 256;

 protected:
  virtual void OpenBackend() {}
  virtual void PlayOnBackend(HapticKind) {}

 private:
  bool initialized_ = false;
  std::vector<HapticKind> played_;
};

}  // namespace rg
