#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "match/LaunchPad.h"

namespace rg {

class GameController;
class Object;
class PlayerController;

// The springboard the defender stands on when a trampoline level begins: his first launch from
// it is the stronger bonus launch. It settles where it lands on the floor, is highlighted while
// the defender stands on it, lets him go when he launches (or is sent home), and cheers once
// when the level is won.
//
// Layout: the root carries a capsule collider and a rigid body; root child 2 carries the
// Animator; that child's child 1 carries the Outline.
class JumperController : public Component, public LaunchPad {
 public:
  std::string_view TypeName() const override { return "JumperController"; }
  void Describe(Inspector& inspector) override;

  static constexpr float kStickAgainSeconds = 0.5f;

  bool isPlayerSticked = false;
  // The defender object standing on the jumper, or none.
  Ref<Object> StickedPlayer;
  TweenHandle JumpingAnimation;
  bool levelCompleted = false;
  Ref<GameController> gameController;

  void OnStart() override;
  void OnFrame() override;
  void OnContactStart(const Contact& contact) override;

  void LevelCompleted();
  // The defender stands on the jumper: his next launch is the bonus launch.
  void Stick(PlayerController& defender);
  void PlayerJumped() override;
  Routine CanSticked();

 private:
  void SetHighlight(bool on);
  // The jumper is offered to the level's defender once, before the level starts.
  bool offered_ = false;
};

}  // namespace rg
