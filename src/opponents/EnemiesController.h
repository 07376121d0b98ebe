#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "match/LevelSquad.h"

namespace rg {

class Attacker;
class GameController;
class Object;
class Animator;

// The attacking squad of a level (on the object tagged "Enemies", the parent of every
// attacker). It lines its children up in a queue in front of the basket, sends them one at a
// time, moves the queue up whenever the active attacker commits to its final move, freezes
// and resets the play after a foul, and wins the level when the queue runs out.
class EnemiesController : public Component, public LevelSquad {
 public:
  static constexpr std::string_view kTag = "Enemies";

  std::string_view TypeName() const override { return "EnemiesController"; }
  void Describe(Inspector& inspector) override;

  // Queue slot k stands at (x0 - 2k, kQueueY, kQueueZ); the trampoline scene starts further back.
  static constexpr float kQueueFrontX = 4.9f;
  static constexpr float kTrampolineQueueFrontX = -1;
  static constexpr float kSlotSpacing = 2;
  static constexpr float kQueueY = 0.09799993f;
  static constexpr float kQueueZ = -0.25f;
  static Vec3 QueueSlot(int slot, bool trambolineLevel);

  // The attackers that have not committed yet, in child order; entry 0 is next or active.
  std::vector<Ref<Object>> allEnemies;
  float levelWaitTime = 0;
  float tutorialWait = 0;
  float initialWait = 0;
  float faulWaitTime = 0;
  bool faul = false;
  bool firstStart = true;
  RoutineHandle handlerRoutine;
  RoutineHandle queueAdvanceRoutine;
  // The running foul reset, so that a second reset (a second chance) replaces it.
  RoutineHandle foulResetRoutine;
  float ShooterLocation = 0;
  Ref<Object> GameController;
  Ref<rg::GameController> gameControllerScript;
  // Scene data: the queue starts further back, for the trampoline scene.
  bool TrambolineLevel = false;

  void OnStart() override;

  Routine StartMovement();
  Routine Handler();
  void RunOtherEnemies();
  Routine RunOtherEnemiesHelper();
  Routine StopRun(Ref<Animator> anim);
  void FoulHappened() override;
  Routine FoulHappenedHelper();
  void SecondChance();

 private:
  std::vector<Attacker*> KindsOf(const Object& attacker) const;
  bool LevelOver() const;
  void StartHandler();
  void StartFoulReset();
  void MoveQueueHome();
  void ShowTutorialDrawHint();
};

}  // namespace rg
