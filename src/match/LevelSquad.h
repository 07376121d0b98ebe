#pragma once

namespace rg {

// The attacking squad as the level controller sees it: a level that ends stops it.
class LevelSquad {
 public:
  // Stops the attackers; with the level over nothing restarts the play.
  virtual void FoulHappened() = 0;

 protected:
  ~LevelSquad() = default;
};

}  // namespace rg
