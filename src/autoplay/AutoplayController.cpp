#include "autoplay/AutoplayController.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/AutoplayFinger.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "flow/RewardOffers.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "state/RemoteVariables.h"
#include "tutorial/TutorialController.h"

namespace rg {
namespace {

// The longest flight worth planning: a dunk is over well within it.
constexpr float kHorizonSeconds = 1.4f;
// An attacker this close to the rim (along x) is dunking: too late to go for it.
constexpr float kTooLateBeforeRim = 0.9f;
// A shot on its own comes down at the rim steeply and can be touched until it is over the ring.
constexpr float kShotTooLateBeforeRim = 0.6f;
// The defender must not fly into the queue: attackers waiting there can still be fouled.
constexpr float kQueueClearance = 1.6f;
// The bonus launch from the jumper carries the defender far past an early meeting, down onto
// the trampoline's runway where the next attacker hops: from there it waits until the flight
// meets the attacker (on his way down to the rim) no further than this short of its own place,
// a launch nearly straight up that lands back by the jumper.
constexpr float kBonusMeetingShortOfPlace = 0.3f;
// A launched defender this low and this slow has come to rest on the floor.
constexpr float kLyingHeight = 0.7f;
constexpr float kLyingSpeed = 0.3f;
// This far short of its place (toward the queue) the defender stands where attackers run.
constexpr float kInTheWay = 0.8f;
// An attacker this far past its queue place is running in.
constexpr float kAtHome = 0.05f;
// Slower than this (metres per second) the defender has come to rest after a landing.
constexpr float kSettledSpeed = 1;
// A hop lifts the defender over an attacker's head in about the time a runner covers this.
constexpr float kRunnerGap = 2.4f;
// A miss leaves time for another go at a slow target once the defender is down again.
constexpr float kRetryAfterSeconds = 0.5f;
// Where the finger goes down (fractions of the screen) and how far it drags.
constexpr Vec2 kSwipeStart{0.5f, 0.4f};
constexpr float kSwipeLength = 0.15f;  // of the screen's height
// Frames the finger takes to draw the tutorial's line, as a person traces it.
constexpr int kTutorialLineFrames = 20;

BallController* BallOf(const Attacker& kind) {
  return kind.ball ? kind.ball->GetComponent<BallController>() : nullptr;
}

bool InPlay(const BallController& ball) {
  return ball.isShooting && !ball.isBlocked && !ball.isScore;
}

bool InFlightWithBall(const Attacker& kind) {
  const BallController* ball = BallOf(kind);
  return !kind.canFaul && !kind.isHit && ball && InPlay(*ball);
}

// The active object named `name` in `top`'s tree.
Object* FindShown(Object& top, std::string_view name) {
  for (int i = 0; i < top.childCount(); ++i) {
    Object* child = top.child(i);
    if (!child->activeSelf()) continue;
    if (child->name() == name) return child;
    if (Object* found = FindShown(*child, name)) return found;
  }
  return nullptr;
}

Vec2 XY(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

AutoplayController::AutoplayController() = default;
AutoplayController::~AutoplayController() = default;

void AutoplayController::Describe(Inspector& inspector) {
  inspector.Field("reactionSeconds", reactionSeconds);
  inspector.Field("swipeFrames", swipeFrames);
  inspector.Field("menuSeconds", menuSeconds);
  inspector.Field("swipes", swipes);
  inspector.Field("watched", watched_);
}

void AutoplayController::OnDisable() {
  finger_.reset();
  watched_.Reset();
  samples_.clear();
}

void AutoplayController::OnDestroy() {
  finger_.reset();
}

GameController* AutoplayController::Level() {
  if (!level_)
    if (Object* found = world().FindWithTag(GameController::kTag))
      level_ = found->GetComponent<GameController>();
  return level_.get();
}

bool AutoplayController::Playing(const GameController& level) const {
  return level.isGameStarted && level.canDraw && !level.isGameOver && !level.isLevelCompleted &&
         !level.isTutorial;
}

void AutoplayController::OnFrame() {
  // Made here, between the world's system passes, never while the world walks its systems.
  if (!finger_) finger_ = std::make_unique<AutoplayFinger>(world());
  PressOnThroughScreens();
  if (DrawTutorialLine()) return;
  GameController* level = Level();
  if (!level || !Playing(*level) || finger_->busy()) return;
  PlayerController* defender = level->playerController();
  // A launch in the air only pushes the flight about, so a player waits for the landing.
  const bool grounded = defender && !InTheAir(*defender);
  Object* target = AirborneAttacker(*level);
  if (!target) target = BallInFlight();
  if (!target) {
    watched_.Reset();
    if (grounded) HopHomeWhenInTheWay(*level, *defender);
    return;
  }
  Watch(*target);
  if (swipedAtWatched_ && grounded && world().time().time - swipedAt_ > kRetryAfterSeconds)
    swipedAtWatched_ = false;
  if (!grounded || swipedAtWatched_) return;
  if (world().time().time - seenAt_ < reactionSeconds || samples_.size() < 3) return;
  TrySwipe(*level, *defender);
}

bool AutoplayController::InTheAir(const PlayerController& defender) {
  if (!defender.isJump) return false;
  // A defender that came down without standing up (a soft landing) lies still, launched or
  // not: a player swipes again from there.
  const RigidBody* body = defender.bodyRigidBody();
  return !body || body->position().y > kLyingHeight || glm::length(body->velocity()) > kLyingSpeed;
}

void AutoplayController::HopHomeWhenInTheWay(const GameController& level,
                                             const PlayerController& defender) {
  const Object* body = defender.body();
  const RigidBody* rigidBody = defender.bodyRigidBody();
  // Still moving (just down from a flight), a launch would only brake the landing.
  if (!body || !rigidBody || glm::length(rigidBody->velocity()) > kSettledSpeed) return;
  const float away = defender.initialPosition.x - body->transform().position().x;
  // Short of its place it stands in the attackers' run: the next one would run into it.
  if (away < kInTheWay || RunnerCloserThan(level, body->transform().position().x - kRunnerGap))
    return;
  const Vec2 speed = LaunchSpeed(defender);
  if (speed.x <= 0 || speed.y <= 0) return;
  // The steep one of the two launches that land there: it stays clear of the runway.
  const float gravity = std::abs(Gravity());
  const float reach = std::min(away * gravity / (speed.x * speed.y), 1.0f);
  const float angle = glm::radians(90.0f) - 0.5f * std::asin(reach);
  SwipeToward(level, {std::cos(angle), std::sin(angle)});
}

bool AutoplayController::RunnerCloserThan(const GameController& level, float x) const {
  const auto* squad = level.enemies ? level.enemies->GetComponent<EnemiesController>() : nullptr;
  if (!squad) return false;
  const bool singleBoss = RemoteVariables::values().useSingleBoss;
  for (const auto& waiting : squad->allEnemies)
    if (waiting)
      for (const Attacker* kind : AttackerKindsOf(*waiting, singleBoss))
        if (const float at = waiting->transform().position().x;
            kind->canFaul && at > kind->Position.x + kAtHome && at > x)
          return true;
  return false;
}

float AutoplayController::Gravity() const {
  const PhysicsWorld* physics = world().Get<PhysicsWorld>();
  return physics ? physics->gravity().y : PhysicsWorld::kDefaultGravity.y;
}

void AutoplayController::PressOnThroughScreens() {
  const ButtonHandler* hub = ButtonHandler::instance.get();
  if (!hub) return;
  // Each screen's way on that needs no video, in the order a level meets them.
  std::vector<std::pair<const Ref<Object>*, std::string_view>> ways = {
      {&hub->startPanel, "Start Button"},          {&hub->levelCompletedPanel, "No Thanks Button"},
      {&hub->secondChancePanel, "Restart Button"}, {&hub->skipLevelPanel, "Restart Button"},
      {&hub->gameOverPanel, "Restart Button"},
  };
  // An item taken in play is offered after the level (its refusal shows late), and a refusal
  // may open the shop.
  for (const RewardOffer& offer : RewardOffers())
    ways.emplace_back(&(hub->*offer.panel), "No Thanks Button");
  ways.emplace_back(&hub->marketPanel, "Close Button");
  Object* shown = nullptr;
  for (const auto& [panel, name] : ways)
    if (*panel && (*panel)->activeInHierarchy())
      if (Object* button = FindShown(**panel, name)) shown = button;
  if (shown != menuButton_.get()) {
    menuButton_ = shown;
    menuButtonShownAt_ = world().time().unscaledTime;
    return;
  }
  if (!shown || world().time().unscaledTime - menuButtonShownAt_ < menuSeconds) return;
  if (auto* button = shown->GetComponent<ui::Button>(); button && button->interactable) {
    button->Click();
    menuButton_.Reset();
  }
}

bool AutoplayController::DrawTutorialLine() {
  ButtonHandler* hub = ButtonHandler::instance.get();
  Object* holder = hub ? hub->TutorialHolder() : nullptr;
  Object* prompt = holder ? holder->child(TutorialController::kPromptChild) : nullptr;
  if (!prompt || !prompt->activeInHierarchy()) {
    prompt_.Reset();
    return false;
  }
  // Game time stands still while the prompt is up: a person reads it for a moment first.
  const double now = world().time().unscaledTime;
  if (prompt_.get() != prompt) {
    prompt_ = prompt;
    promptShownAt_ = now;
  }
  Object* start = prompt->child(TutorialController::kStartMarkerChild);
  Object* end = prompt->child(TutorialController::kEndMarkerChild);
  if (!start || !end || finger_->busy() || now - promptShownAt_ < menuSeconds) return true;
  const auto centre = [](Object& marker) {
    const auto corners = ui::RectTransform::Of(marker)->WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  };
  finger_->Swipe(centre(*start), centre(*end), kTutorialLineFrames);
  ++swipes;
  promptShownAt_ = now;  // a line gone wrong is drawn again after the same pause
  return true;
}

Object* AutoplayController::AirborneAttacker(const GameController& level) const {
  if (!level.enemies) return nullptr;
  const bool singleBoss = RemoteVariables::values().useSingleBoss;
  for (int i = 0; i < level.enemies->childCount(); ++i) {
    Object* attacker = level.enemies->child(i);
    for (const Attacker* kind : AttackerKindsOf(*attacker, singleBoss))
      // A shooter's body is no block: his ball flies on its own (BallInFlight).
      if (!kind->BlockedOnlyAtBall() && (InFlightWithBall(*kind) || kind->TakesHitsInTheAir()))
        return attacker;
  }
  return nullptr;
}

// A shot on its own on its way to the basket: a machine's ball, a boss's shot.
Object* AutoplayController::BallInFlight() const {
  for (const auto& root : world().roots())
    if (const auto* ball = root->GetComponent<BallController>(); ball && InPlay(*ball))
      return root.get();
  return nullptr;
}

void AutoplayController::Watch(Object& attacker) {
  if (watched_.get() != &attacker) {
    watched_ = &attacker;
    seenAt_ = world().time().time;
    swipedAtWatched_ = false;
    samples_.clear();
  }
  // Tweens move the attacker after the frame's updates: what is seen now is the last frame's.
  const double seenTime = world().time().time - world().time().deltaTime;
  if (!samples_.empty() && samples_.back().time >= seenTime) return;
  // Touching the attacker anywhere once it is off the ground is a block: aim at the middle of
  // its body, the largest target (the ball it holds high is often out of reach).
  const Transform& root = attacker.transform();
  const auto* body = attacker.GetComponent<BoxCollider>();
  const Vec3 aim = body ? root.TransformPoint(body->center()) : root.position();
  samples_.push_back({seenTime, root.position(), aim});
}

Vec2 AutoplayController::LaunchSpeed(const PlayerController& defender) const {
  // The launch force acts on the body for one physics step; the puppet's joints share the
  // momentum out over the whole character.
  float mass = 0;
  if (const Object* ragdoll = defender.object().child(PlayerController::kRagdollChild))
    for (const RigidBody* body : ragdoll->GetComponentsInChildren<RigidBody>())
      if (!body->isKinematic()) mass += body->mass();
  if (mass <= 0) return Vec2(0);
  const float impulsePerNewton = world().time().fixedDeltaTime / mass;
  const bool bonus = static_cast<bool>(defender.StickedPlayer);
  return XY(bonus ? PlayerController::kBonusJumpForce : PlayerController::kJumpForce) *
         impulsePerNewton;
}

void AutoplayController::TrySwipe(const GameController& level, PlayerController& defender) {
  const Object* upper = defender.upperBody();
  const Vec2 speed = LaunchSpeed(defender);
  if (!upper || speed.x <= 0 || speed.y <= 0) return;

  // A dunk is a parabola: three sightings give its velocity and pull exactly.
  const Sample& a = samples_.front();
  const Sample& b = samples_[samples_.size() / 2];
  const Sample& c = samples_.back();
  const auto ab = static_cast<float>(b.time - a.time), bc = static_cast<float>(c.time - b.time);
  if (ab <= 0 || bc <= 0) return;
  const Vec3 velocityAb = (b.root - a.root) / ab, velocityBc = (c.root - b.root) / bc;
  const Vec3 pull = 2.0f * (velocityBc - velocityAb) / (ab + bc);
  const Vec3 velocity = velocityBc + 0.5f * pull * bc;
  const Vec3 aimOffset = c.aim - c.root;

  // The launch comes when the finger lets go, and the force acts in the physics step after.
  const float frame = std::max(world().time().deltaTime, 1e-3f);
  const float lead = static_cast<float>(AutoplayFinger::FramesToRelease(swipeFrames)) * frame +
                     world().time().fixedDeltaTime;
  const float since = static_cast<float>(world().time().time - c.time) + lead;
  auto rootAt = [&](float t) {
    const float s = since + t;
    return c.root + velocity * s + 0.5f * pull * s * s;
  };
  // The launch adds to whatever motion the body still has (a landing, a slide).
  const Vec2 drift = defender.bodyRigidBody() ? XY(defender.bodyRigidBody()->velocity()) : Vec2(0);
  const auto plan = PlanIntercept(
      XY(upper->transform().position()), speed, Gravity(),
      [&](float t) { return XY(rootAt(t) + aimOffset) - drift * t; }, kHorizonSeconds, frame);
  if (!plan || plan->direction.y <= 0) return;
  const bool shot = watched_ && watched_->GetComponent<BallController>();
  if (rootAt(plan->seconds).x > kRimPoint.x - (shot ? kShotTooLateBeforeRim : kTooLateBeforeRim))
    return;
  const Vec2 meeting = XY(rootAt(plan->seconds) + aimOffset);
  if (defender.StickedPlayer && meeting.x < defender.initialPosition.x - kBonusMeetingShortOfPlace)
    return;
  if (auto* squad = level.enemies ? level.enemies->GetComponent<EnemiesController>() : nullptr)
    for (const auto& waiting : squad->allEnemies)
      if (waiting && meeting.x < waiting->transform().position().x + kQueueClearance) return;
  SwipeToward(level, plan->direction);
  swipedAtWatched_ = true;
  swipedAt_ = world().time().time;
}

void AutoplayController::SwipeToward(const GameController& level, Vec2 direction) {
  // The level turns a swipe into a launch in its own frame (horizontally from the release
  // toward the press, vertically from the press toward the release): undo that frame.
  const Vec3 drag = level.transform().TransformDirection(Vec3(-direction.x, direction.y, 0));
  const Vec2 screen = world().input().screenSize();
  const Vec2 from = screen * kSwipeStart;
  const Vec2 to = from + SafeNormalize(XY(drag)) * (kSwipeLength * screen.y);
  finger_->Swipe(from, to, swipeFrames);
  ++swipes;
}

std::optional<AutoplayController::Intercept> AutoplayController::PlanIntercept(
    Vec2 from, Vec2 launchSpeed, float gravity, const std::function<Vec2(float)>& target,
    float horizon, float step) {
  // The unit direction that reaches the target's place after t seconds, and by how much its
  // needed length is over 1 (positive: out of reach that soon).
  auto directionFor = [&](float t, float* excess) {
    const Vec2 needed = (target(t) - from - Vec2(0, 0.5f * gravity * t * t)) / t;
    const Vec2 direction(needed.x / launchSpeed.x, needed.y / launchSpeed.y);
    *excess = glm::length(direction) - 1;
    return SafeNormalize(direction);
  };
  // The earliest meeting leaves the flight the least time to go wrong.
  float previousExcess = 0;
  for (float t = step; t <= horizon; t += step) {
    float excess = 0;
    directionFor(t, &excess);
    if (excess <= 0) {
      // Between the last step out of reach and this one, the needed direction had unit length.
      const float at = t > step ? t - step * (-excess) / (previousExcess - excess) : t;
      float unused = 0;
      return Intercept{directionFor(at, &unused), at};
    }
    previousExcess = excess;
  }
  return std::nullopt;
}

}  // namespace rg
