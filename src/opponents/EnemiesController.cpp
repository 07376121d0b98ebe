#include "opponents/EnemiesController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "state/RemoteVariables.h"
#include "tutorial/TutorialController.h"

namespace rg {

namespace {

constexpr float kAdvanceSeconds = 1;
constexpr float kStopRunSeconds = 1;
constexpr float kFinishSeconds = 1.5f;
constexpr float kTutorialHintDelaySeconds = 0.3f;
constexpr float kTutorialHintAfterSeconds = 0.7f;
// The drawing hint of the tutorial: children of the gameplay panel's first child.
constexpr int kHintImageChild = 17;
constexpr int kHintPromptChild = 18;

bool BallShooting(const Attacker& kind) {
  const auto* ball = kind.ball ? kind.ball->GetComponent<BallController>() : nullptr;
  return ball && ball->isShooting;
}

Animator* AnimatorOf(const Object& attacker) {
  Object* model = attacker.child(2);
  return model ? model->GetComponent<Animator>() : nullptr;
}

GamePlayPanelController* Hud() {
  Object* panel = ButtonHandler::instance ? ButtonHandler::instance->gamePlayPanel.get() : nullptr;
  return panel ? panel->GetComponent<GamePlayPanelController>() : nullptr;
}

}  // namespace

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
    for (Attacker* kind : KindsOf(*attacker)) kind->Position = slot;
    allEnemies.emplace_back(attacker);
  }
}

Routine EnemiesController::StartMovement() {
  while (!gameControllerScript || !gameControllerScript->isGameStarted) co_await NextFrame();
  StartHandler();
}

void EnemiesController::StartHandler() {
  StopRoutine(handlerRoutine);
  handlerRoutine = StartRoutine(Handler());
}

Routine EnemiesController::Handler() {
  if (firstStart) {
    firstStart = false;
    co_await WaitSeconds(initialWait);
  } else {
    const bool tutorial = gameControllerScript && gameControllerScript->isTutorial;
    co_await WaitSeconds(tutorial ? tutorialWait : levelWaitTime);
  }
  if (!gameControllerScript) co_return;
  if (!allEnemies.empty()) {
    Object* next = allEnemies.front().get();
    if (!next) co_return;
    for (Attacker* kind : KindsOf(*next)) {
      const AttackerKindRule& rule = RuleOf(kind->kind());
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
  for (const auto& attacker : allEnemies)
    if (attacker)
      for (Attacker* kind : KindsOf(*attacker)) kind->Position.x += kSlotSpacing;
  if (!allEnemies.empty()) allEnemies.erase(allEnemies.begin());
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
    tween::MoveAxis(*attacker, 0, attacker->transform().position().x + kSlotSpacing,
                    kAdvanceSeconds)
        .SetEase(Ease::Linear);
    if (anim) StartRoutine(StopRun(anim));
  }
  StartHandler();
  queueAdvanceRoutine.Reset();
}

// Shows the drawing prompt and stops game time until the tutorial sees a correct swipe. When
// the prompt is missing, time keeps running: a frozen game with nothing to swipe at would
// never resume.
void EnemiesController::ShowTutorialDrawHint() {
  Object* panel = ButtonHandler::instance ? ButtonHandler::instance->gamePlayPanel.get() : nullptr;
  Object* holder = panel ? panel->child(0) : nullptr;
  Object* image = holder ? holder->child(kHintImageChild) : nullptr;
  Object* prompt = holder ? holder->child(kHintPromptChild) : nullptr;
  if (!image || !prompt) {
    Log::Error("the gameplay panel has no tutorial drawing hint (children 17 and 18)");
    return;
  }
  image->SetActive(true);
  prompt->SetActive(true);
  if (auto* picture = image->GetComponent<ui::Image>()) picture->color = Color{1, 1, 1, 1};
  if (auto* tutorial = prompt->GetComponent<TutorialController>()) tutorial->DrawNotCompleted();
  if (auto* rect = prompt->GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  world().time().timeScale = 0;
}

Routine EnemiesController::StopRun(Ref<Animator> anim) {
  co_await WaitSeconds(kStopRunSeconds);
  if (anim) anim->SetBool("Run", false);
}

void EnemiesController::FoulHappened() {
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
  gameControllerScript->isGameOver = false;
  const RemoteValues& tuning = RemoteVariables::values();
  GamePlayPanelController* hud = Hud();
  if (!hud && (tuning.activateFoul || tuning.activateHeartCounter))
    Log::Error("no gameplay panel with its GamePlayPanelController: counters not redrawn");
  if (!tuning.activateFoul && !tuning.activateHeartCounter) return;
  if (tuning.activateFoul && hud) {
    hud->foulCount = 0;
    hud->SetFoulText();
  }
  // A level lost by its hearts gets them back, else the next basket would lose it again and the
  // watched video would have bought nothing.
  if (tuning.activateHeartCounter &&
      (!tuning.activateFoul || gameControllerScript->HeartsEnded())) {
    gameControllerScript->heartCount = 0;
    if (hud) hud->ResetHeartImages();
  }
  StartFoulReset();
}

}  // namespace rg
