#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Attacker;
class AutoplayFinger;
class GameController;
class Object;
class PlayerController;

// Whether the level scenes start with the autoplay player on (the --autoplay switch). A service
// of the world; none means off.
struct AutoplaySwitch {
  bool on = false;
};

// The computer as the player: it watches the squad, and when an attacker leaves the ground
// with the ball (or a boss who takes hits rises, or a shot flies on its own: a shooter's, a
// machine's ball, a boss's shot) it waits a person's reaction time, predicts the flight from what
// it has seen and swipes so that the defender's launch meets it in the air (from the trampoline
// scene's jumper counting on the bonus launch); after a miss or a hit it tries again once the
// defender is down, while the target is still up. The swipe goes through the pointer input like a
// finger's. It never swipes while the defender is in the air, nor where the flight would meet an
// attacker that can still be fouled; and when it has come down where the attackers run, it hops
// back to its place unless a runner is already upon it. Between plays it presses on as a person
// would, a moment after each screen shows: play, no thanks (to coins and to an offered item),
// restart, and closing the shop a refusal opened. Every level scene has one on its level
// controller's object, enabled while the computer plays.
class AutoplayController : public Component {
 public:
  AutoplayController();
  ~AutoplayController() override;
  std::string_view TypeName() const override { return "AutoplayController"; }
  void Describe(Inspector& inspector) override;

  // From seeing the take-off to the finger moving.
  float reactionSeconds = 0.3f;
  // How long the finger drags before it lets go, in frames.
  int swipeFrames = 2;
  // From a screen showing its button to the button being pressed.
  float menuSeconds = 1;
  int swipes = 0;

  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

  // The earliest launch of a point at `from` that meets `target` (where the target will be,
  // t seconds after the launch), searched in steps of `step` up to `horizon`: the unit swipe
  // direction and the meeting time. A launch flies at `launchSpeed` per unit of direction on
  // each axis, under `gravity` (signed, along y). None when the target stays out of reach.
  struct Intercept {
    Vec2 direction{0};
    float seconds = 0;
  };
  static std::optional<Intercept> PlanIntercept(Vec2 from, Vec2 launchSpeed, float gravity,
                                                const std::function<Vec2(float)>& target,
                                                float horizon, float step);

 private:
  struct Sample {
    double time = 0;
    Vec3 root{0};
    Vec3 aim{0};
  };

  GameController* Level();
  bool Playing(const GameController& level) const;
  Object* AirborneAttacker(const GameController& level) const;
  Object* BallInFlight() const;
  static bool InTheAir(const PlayerController& defender);
  void HopHomeWhenInTheWay(const GameController& level, const PlayerController& defender);
  // Whether an attacker running in (one that can still be fouled) is past `x`.
  bool RunnerCloserThan(const GameController& level, float x) const;
  float Gravity() const;
  void PressOnThroughScreens();
  // Draws the tutorial's line from its start marker to its end marker while the prompt waits
  // for one; whether the prompt is up.
  bool DrawTutorialLine();
  void Watch(Object& attacker);
  void TrySwipe(const GameController& level, PlayerController& defender);
  Vec2 LaunchSpeed(const PlayerController& defender) const;
  void SwipeToward(const GameController& level, Vec2 direction);

  Ref<GameController> level_;
  std::unique_ptr<AutoplayFinger> finger_;
  Ref<Object> menuButton_;
  double menuButtonShownAt_ = 0;
  Ref<Object> prompt_;
  double promptShownAt_ = 0;
  Ref<Object> watched_;
  double seenAt_ = 0;
  bool swipedAtWatched_ = false;
  double swipedAt_ = 0;
  std::vector<Sample> samples_;
};

}  // namespace rg
