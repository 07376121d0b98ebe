#pragma once

#include <string>

namespace rg {

class Component;
class LevelHud;
class Object;
class World;

// What a level's parts (level controller, defenders, squad, walls, tutorial) ask of the screens
// shown over the level: haptics, the ends of the level, the fever buttons and the pieces of the
// gameplay panel they drive. The game flow hub answers; the scene builder links it to the level,
// so the level's parts never reach up to the hub itself.
class LevelScreens {
 public:
  virtual void VibratePop() = 0;
  virtual void VibratePeek() = 0;
  virtual void VibrateNope() = 0;
  virtual void Vibrate() = 0;

  virtual void LevelCompleted(const std::string& levelCompleteType) = 0;
  virtual void GameOver(const std::string& failReason) = 0;
  virtual void ActivateFeverModeButtons() = 0;
  virtual void DeactivateFeverModeButtons() = 0;

  // Whether the gameplay panel is up: a press before that is not the level's first touch.
  virtual bool GamePlayShown() const = 0;
  virtual bool InGameCollectableCollected() const = 0;
  // The defender took the level's collectable: its reward waits for the end of the level.
  virtual void CollectInGameCollectable() = 0;
  // None when the scene has no gameplay panel or it lacks the piece.
  virtual LevelHud* Hud() = 0;
  virtual Object* TutorialHolder() = 0;
  virtual Object* RecordingPointer() = 0;
  // Shows the tutorial's drawing prompt, which stops game time until a correct swipe; false
  // (and time keeps running: a frozen game with nothing to swipe at would never resume) when
  // the prompt is missing.
  virtual bool ShowTutorialDrawHint() = 0;

 protected:
  ~LevelScreens() = default;
};

// Links the screens of the scene being built to its level. The link reads as none once `owner`
// (the component that is `screens`) is gone, so a level never talks to the screens of a scene
// that was unloaded.
void LinkLevelScreens(World& world, Component& owner, LevelScreens& screens);
LevelScreens* FindLevelScreens(const World& world);

}  // namespace rg
