#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "opponents/Attacker.h"

namespace rg {

class EnemiesController;
class GameController;
class PlayerController;

// A small level for the opponents' tests: the level controller (tag "GameController"), a
// stand-in defender (one box body and a right hand, both on layer 15 tagged "Player", with the
// defender's layout), and the squad (tag "Enemies"). No hub and no screens. Frames are one
// physics step long, so a frame is 0.02 s of game time.
class OpponentWorld {
 public:
  static constexpr float kFrameSeconds = 0.02f;

  explicit OpponentWorld(const std::string& config = "{}");
  ~OpponentWorld();
  OpponentWorld(const OpponentWorld&) = delete;
  OpponentWorld& operator=(const OpponentWorld&) = delete;

  // Runs `build` inside the scene's creation batch, before the first frame.
  template <class Steps>
  void Build(Steps&& build) {
    world.BeginCreation();
    build();
    world.EndCreation();
  }
  void Frame() { world.Step(kFrameSeconds); }
  void Seconds(double seconds);

  GameController& level() const { return *level_; }
  PlayerController& defender() const { return *defender_; }
  EnemiesController& squad() const { return *squad_; }
  Object& defenderBody() const;
  Object& defenderHand() const;

  // A touch of a defender body part, as the physics layer reports it.
  Contact TouchBy(Object& part) const;

  World world;
  std::unique_ptr<PhysicsWorld> physics;

 private:
  GameController* level_ = nullptr;
  PlayerController* defender_ = nullptr;
  EnemiesController* squad_ = nullptr;
};

// An attacker kind that only records what the squad asks of it.
class FakeAttacker : public Attacker {
 public:
  explicit FakeAttacker(AttackerKind kind = AttackerKind::Dunker) : kind_(kind) {}
  std::string_view TypeName() const override { return "FakeAttacker"; }
  AttackerKind kind() const override { return kind_; }
  void Play() override { ++plays; }
  void ResetMovement() override { ++movementResets; }
  void ResetPosition() override {
    ++positionResets;
    transform().SetPosition(Position);
  }
  void DunkerBlocked() override { ++blocks; }
  bool HoldsBallForShot(const Object&) const override { return holdsForShot; }
  bool holdsForShot = false;
  int plays = 0;
  int movementResets = 0;
  int positionResets = 0;
  int blocks = 0;

 private:
  AttackerKind kind_;
};

}  // namespace rg
