#pragma once

namespace rg {

// What the defender can stand on for a stronger launch (the trampoline scene's jumper), as the
// defender sees it: it is told when he leaves it.
class LaunchPad {
 public:
  // The defender launched from it, or was sent home off it: the bonus is spent.
  virtual void PlayerJumped() = 0;

 protected:
  ~LaunchPad() = default;
};

}  // namespace rg
