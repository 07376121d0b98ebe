#pragma once

namespace rg {

// The level's counters on screen, as the level's parts update them. The gameplay panel draws
// them; the level never knows how.
class LevelHud {
 public:
  virtual void ActivateBlockText() = 0;
  virtual void DeactivateHeartImage() = 0;
  virtual void Faul() = 0;
  virtual void ResetHeartImages() = 0;
  // Zero fouls, drawn.
  virtual void ResetFoulText() = 0;

 protected:
  ~LevelHud() = default;
};

}  // namespace rg
