/*
 * Keeps the attackers in a queue and decides who plays when. Handler waits, then tells the front
 * attacker to play; the attacker calls RunOtherEnemies when it commits, which drops it from the
 * queue, moves the rest up and starts Handler again. An empty queue completes the level, unless it
 * is a boss level. A foul stops this cycle, resets the attackers still queued and restarts it
 * after a wait. The routine handles are shared by these paths, so that one can stop what another
 * has started.
 */
#include "opponents/EnemiesController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "match/GameController.h"
#include "match/LevelHud.h"
#include "match/LevelScreens.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "state/RemoteVariables.h"

namespace rg {

namespace {

constexpr float kAdvanceSeconds = 1;
constexpr float kStopRunSeconds = 1;
constexpr float kFinishSeconds = 1.5f;
constexpr float kTutorialHintDelaySeconds = 0.3f;
constexpr float kTutorialHintAfterSeconds = 0.7f;

bool BallShooting(const Attacker& kind) {
  const auto* ball = kind.ball ? kind.ball->GetComponent<BallController>() : nullptr;
  return ball && ball->isShooting;
}

Animator* AnimatorOf(const Object& attacker) {
  Object* model = attacker.child(Attacker::kModelChild);
  return model ? model->GetComponent<Animator>() : nullptr;
}

LevelHud* Hud(const World& world) {
  LevelScreens* screens = FindLevelScreens(world);
  return screens ? screens->Hud() : nullptr;
}

}  // namespace

// Slot 2 stands at 4.9 - 2 * 2 = 0.9, or at -1 - 4 = -5 on the trampoline.
Vec3 EnemiesController::QueueSlot(int slot, bool trambolineLevel) {
  const float front = trambolineLevel ? kTrampolineQueueFrontX : kQueueFrontX;
  return {front - kSlotSpacing * static_cast<float>(slot), kQueueY, kQueueZ};
}

void EnemiesController::Describe(Inspector& inspector) {
  std::vector<const Object*> queue;
  for (const auto& attacker : allEnemies) queue.push_back(attacker.get());
  inspector.Field("allEnemies", queue);
  inspector.Field("levelWaitTime", levelWaitTime);
  inspector.Field("tutorialWait", tutorialWait);
  inspector.Field("initialWait", initialWait);
  inspector.Field("faulWaitTime", faulWaitTime);
  inspector.Field("faul", faul);
  inspector.Field("firstStart", firstStart);
  inspector.Field("ShooterLocation", ShooterLocation);
  inspector.Field("GameController", GameController);
  inspector.Field("TrambolineLevel", TrambolineLevel);
  inspector.Operation("RunOtherEnemies", [this] { RunOtherEnemies(); });
  inspector.Operation("FoulHappened", [this] { FoulHappened(); });
  inspector.Operation("SecondChance", [this] { SecondChance(); });
}

std::vector<Attacker*> EnemiesController::KindsOf(const Object& attacker) const {
  return AttackerKindsOf(attacker, RemoteVariables::values().useSingleBoss);
}

// A missing level controller counts as over, so code that has passed this test may use
// gameControllerScript without checking it.
bool EnemiesController::LevelOver() const {
  return !gameControllerScript || gameControllerScript->isGameOver ||
         gameControllerScript->isLevelCompleted;
}

void EnemiesController::OnStart() {
  gameControllerScript =
      FindComponentWithTag<rg::GameController>(world(), rg::GameController::kTag);
  if (!gameControllerScript) return;
  GameController = &gameControllerScript->object();
  const RemoteValues& tuning = RemoteVariables::values();
  levelWaitTime = tuning.levelWaitTimeBetweenPlayers;
  tutorialWait = tuning.tutorialWaitTimeBetweenPlayers;
  initialWait = tuning.initialWaitTimeInStart;
  faulWaitTime = tuning.faulWaitTimeForFix;
  firstStart = true;
  MoveQueueHome();
  // A scene opened for another level kind (or a tutorial with no attackers) has an empty
  // squad: there is nobody to send and no queue to finish.
  if (allEnemies.empty()) {
    Log::Warning("the squad has no attackers: nothing is sent");
    return;
  }
  ShooterLocation = allEnemies.front()->transform().position().x;
  StartRoutine(StartMovement());
}

void EnemiesController::MoveQueueHome() {
  allEnemies.clear();
  for (int k = 0; k < object().childCount(); ++k) {
    Object* attacker = object().child(k);
    const Vec3 slot = QueueSlot(k, TrambolineLevel);
    attacker->transform().SetPosition(slot);
    // This is the home that ResetPosition returns to, so it must match the place where the
    // attacker is put.
    for (Attacker* kind : KindsOf(*attacker)) kind->Position = slot;
    allEnemies.emplace_back(attacker);
  }
}

Routine EnemiesController::StartMovement() {
  while (!gameControllerScript || !gameControllerScript->isGameStarted) co_await NextFrame();
  StartHandler();
}

// Stopping the old handler first keeps two from waiting side by side and sending the same attacker
// twice.
void EnemiesController::StartHandler() {
  StopRoutine(handlerRoutine);
  handlerRoutine = StartRoutine(Handler());
}

Routine EnemiesController::Handler() {
  // FoulHappened sets firstStart again, so the first attacker after a foul also gets the initial
  // wait, on top of faulWaitTime.
  if (firstStart) {
    firstStart = false;
    co_await WaitSeconds(initialWait);
  } else {
    const bool tutorial = gameControllerScript && gameControllerScript->isTutorial;
    co_await WaitSeconds(tutorial ? tutorialWait : levelWaitTime);
  }
  if (!gameControllerScript) co_return;
  if (!allEnemies.empty()) {
    // The front attacker stays in the queue while it plays and leaves it in RunOtherEnemiesHelper,
    // so after a foul before its leap the same one is sent again.
    Object* next = allEnemies.front().get();
    if (!next) co_return;
    for (Attacker* kind : KindsOf(*next)) {
      const AttackerKindRule& rule = RuleOf(kind->kind());
      // A kind whose rule forbids playing during a shot is passed over while its ball is shooting;
      // if it is a boss form, the kinds after it are not tried either.
      if (rule.playsWhileBallShooting || !BallShooting(*kind))
        kind->Play();
      else if (rule.bossForm != AttackerKindRule::BossForm::NotABoss)
        co_return;
    }
    co_return;
  }
  // The boss decides the outcome of its own level.
  if (gameControllerScript->isBoss) co_return;
  co_await WaitSeconds(kFinishSeconds);
  if (gameControllerScript) gameControllerScript->LevelCompleted();
}

void EnemiesController::RunOtherEnemies() {
  queueAdvanceRoutine = StartRoutine(RunOtherEnemiesHelper());
}

Routine EnemiesController::RunOtherEnemiesHelper() {
  // Homes move up before the first wait, the bodies only after it. If a foul stops this routine in
  // between, ResetPosition still puts each queued attacker in its new slot: the one at 2.9 goes to
  // 4.9. The front one is dropped afterwards, as it has committed.
  for (const auto& attacker : allEnemies)
    if (attacker)
      for (Attacker* kind : KindsOf(*attacker)) kind->Position.x += kSlotSpacing;
  if (!allEnemies.empty()) allEnemies.erase(allEnemies.begin());
  // Both branches wait one second in all, 0.3 + 0.7 in the tutorial, with the hint shown in
  // between.
  if (gameControllerScript && gameControllerScript->isTutorial) {
    co_await WaitSeconds(kTutorialHintDelaySeconds);
    ShowTutorialDrawHint();
    co_await WaitSeconds(kTutorialHintAfterSeconds);
  } else {
    co_await WaitSeconds(kAdvanceSeconds);
  }
  if (LevelOver()) co_return;
  for (const auto& attacker : allEnemies) {
    if (!attacker) continue;
    Animator* anim = AnimatorOf(*attacker);
    if (anim) anim->SetBool("Run", true);
    // The move lasts as long as StopRun waits, so the run pose ends as the attacker arrives.
    tween::MoveAxis(*attacker, 0, attacker->transform().position().x + kSlotSpacing,
                    kAdvanceSeconds)
        .SetEase(Ease::Linear);
    if (anim) StartRoutine(StopRun(anim));
  }
  StartHandler();
  queueAdvanceRoutine.Reset();
}

// Shows the drawing prompt, which stops game time until the tutorial sees a correct swipe.
void EnemiesController::ShowTutorialDrawHint() {
  LevelScreens* screens = FindLevelScreens(world());
  if (!screens || !screens->ShowTutorialDrawHint())
    Log::Error("the gameplay panel has no tutorial drawing hint");
}

Routine EnemiesController::StopRun(Ref<Animator> anim) {
  co_await WaitSeconds(kStopRunSeconds);
  // Checked again after the wait, since the animator may be gone by then.
  if (anim) anim->SetBool("Run", false);
}

void EnemiesController::FoulHappened() {
  // While faul is set, further fouls change nothing; FoulHappenedHelper clears it once play is set
  // up again. If the foul ended the level, no reset starts and faul stays set until a second
  // chance runs the reset.
  if (faul) return;
  faul = true;
  StopRoutine(handlerRoutine);
  StopRoutine(queueAdvanceRoutine);
  if (!LevelOver()) StartFoulReset();
  firstStart = true;
}

void EnemiesController::StartFoulReset() {
  StopRoutine(foulResetRoutine);
  foulResetRoutine = StartRoutine(FoulHappenedHelper());
}

Routine EnemiesController::FoulHappenedHelper() {
  for (const auto& attacker : allEnemies)
    if (attacker)
      for (Attacker* kind : KindsOf(*attacker))
        if (kind->canFaul) kind->ResetMovement();
  // The pause between the two passes: movement is stopped at once, but positions are restored only
  // when it is over.
  co_await WaitSeconds(faulWaitTime);
  // A basket or a game over during the freeze ended the level: nothing restarts it here.
  if (LevelOver()) co_return;
  for (const auto& attacker : allEnemies)
    if (attacker)
      for (Attacker* kind : KindsOf(*attacker))
        if (kind->canFaul) kind->ResetPosition();
  if (PlayerController* defender = gameControllerScript->playerController()) defender->Reset();
  StartHandler();
  faul = false;
}

void EnemiesController::SecondChance() {
  if (!gameControllerScript) return;
  gameControllerScript->FaulCount = 0;
  // Must be cleared before StartFoulReset, whose routine gives up after its wait if the level
  // still counts as over.
  gameControllerScript->isGameOver = false;
  const RemoteValues& tuning = RemoteVariables::values();
  LevelHud* hud = Hud(world());
  if (!hud && (tuning.activateFoul || tuning.activateHeartCounter))
    Log::Error("no gameplay panel with its GamePlayPanelController: counters not redrawn");
  if (!tuning.activateFoul && !tuning.activateHeartCounter) return;
  if (tuning.activateFoul && hud) hud->ResetFoulText();
  // A level lost by its hearts gets them back, else the next basket would lose it again and the
  // watched video would have bought nothing.
  if (tuning.activateHeartCounter &&
      (!tuning.activateFoul || gameControllerScript->HeartsEnded())) {
    // With both counters on, hearts come back only if they had run out: a level lost by fouls with
    // one heart gone keeps that loss.
    gameControllerScript->heartCount = 0;
    if (hud) hud->ResetHeartImages();
  }
  StartFoulReset();
}

}  // namespace rg
