// The level controller's score keeping, the ends of a level and its collectable.

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "match/GameController.h"
#include "match/LevelHud.h"
#include "match/LevelKind.h"
#include "match/LevelScreens.h"
#include "match/LevelSliderController.h"
#include "match/LevelSquad.h"
#include "match/PlayerController.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

// The text's rise and its fade share this duration, so it is fully transparent when the rise ends
// and destroys it.
constexpr float kBlockTextSeconds = 1.5f;
constexpr Vec3 kBlockTextRise{0, 5, 0};
constexpr int kBasketsConceded = 2;  // the next one ends the level
constexpr int kBlocksRequired = 3;

// The in-level pick-up spawns in this box above the run-up, drawn y first.
constexpr float kPickupLowY = 3.7f, kPickupHighY = 4.15f;
constexpr float kPickupNearX = 8.5f, kPickupFarX = 9.5f;

// Relies on scenes being named exactly as LevelKindName spells the kinds; a renamed scene would
// lose its exemptions in GameOver and LevelCompleted.
bool SceneIs(const World& world, LevelKind kind) {
  return world.activeSceneName() == LevelKindName(kind);
}

const keys::CollectableCategory* CategoryAt(int slot) {
  return CollectableCategoryAt(RemoteVariables::values().collectableOrderArray, slot);
}

}  // namespace

// ---- Score ----

void GameController::Block() {
  PlayerController* defender = playerController();
  ShowBlockText(defender ? defender->blockPosition : Vec3(0));
  if (LevelScreens* screens = Screens()) screens->VibrateNope();
  ++BlockCount;
  AdvanceLevelSlider();
  if (LevelHud* hud = Hud()) hud->ActivateBlockText();
  Play(BlockSound);
  Play(CelebrateSound);
}

void GameController::AdvanceLevelSlider() {
  // Blocks and baskets both come through here, so the meter counts finished attacks whoever won
  // them: 2 blocks and 1 basket add 3.
  if (levelSlider) levelSlider->value += 1;
}

void GameController::ShowBlockText(Vec3 position) {
  if (!BlockText.build) return;
  Object& text = world().Instantiate(BlockText);
  text.transform().SetPosition(position);
  // The callbacks hold Refs and test them because the object can be destroyed before its tweens
  // finish.
  Ref<Object> floating = &text;
  tween::Move(text, position + kBlockTextRise, kBlockTextSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([floating] {
        if (floating) floating->Destroy();
      });
  auto* label = text.GetComponentInChildren<ui::Text>();
  if (!label) return;
  const int earning = RemoteVariables::values().additionBlockEarning;
  // An earning below 1 is shown as 1: 0 gives "+1", 5 gives "+5".
  label->text = "+" + std::to_string(earning >= 1 ? earning : 1);
  Color faded = label->color;
  faded.a = 0;
  Ref<ui::Text> fading = label;
  tween::ColorValue(text, label->color, faded, kBlockTextSeconds, [fading](Color c) {
    if (fading) fading->color = c;
  }).SetEase(Ease::Linear);
}

void GameController::Basket() {
  if (LevelScreens* screens = Screens()) screens->VibratePop();
  Play(BasketSound);
  Play(DisappointSound);
  ++BasketCount;
  AdvanceLevelSlider();
  // With the heart counter off, baskets still move the meter and BasketCount, but cannot end the
  // level from here.
  if (!RemoteVariables::values().activateHeartCounter) return;
  if (LevelHud* hud = Hud()) hud->DeactivateHeartImage();
  ++heartCount;
  if (HeartsEnded()) GameOver("Hearth Ended");
}

bool GameController::HeartsEnded() const {
  // Basket raises heartCount before asking. Counting from 0, the first two baskets give 1 > 2 and
  // 2 > 2, both false, and the third gives 3 > 2.
  return heartCount > kBasketsConceded;
}

void GameController::Faul() {
  if (faulGiven) return;  // one foul per incident
  if (LevelScreens* screens = Screens()) screens->VibrateNope();
  SetLine();
  faulGiven = true;
  ++FaulCount;
  if (LevelHud* hud = Hud()) hud->Faul();
  SetLine();
  Play(FaulSound);
  Play(CollideSound);
  const auto& values = RemoteVariables::values();
  // FaulCount already includes this foul: with foulCounter at 3, the third one ends the level.
  // With activateFoul off, fouls are still counted and shown but do not end it here.
  if (values.activateFoul && FaulCount >= values.foulCounter) GameOver("Faul");
}

// Reopens Faul, which ignores calls while faulGiven is set. FaulCount is kept, so fouls add up
// across attempts.
void GameController::StartAgain() {
  faulGiven = false;
}

// ---- The ends of a level ----

void GameController::GameOver(const std::string& failReason) {
  // The ball-machine level cannot be lost, and a level already won stays won.
  if (SceneIs(world(), LevelKind::BallMachine) || isGameOver || isLevelCompleted) return;
  LevelScreens* screens = Screens();
  if (screens) screens->VibratePop();
  canDraw = false;
  SetLine();
  // Must be set before the squad hears of the foul below, since that is what keeps it from
  // restarting play. It also makes a repeated GameOver call return early.
  isGameOver = true;
  if (screens) screens->GameOver(failReason);
  Play(LoseSound);
  // Stops the squad; with the level over it does not restart the play.
  if (LevelSquad* squad = enemies ? enemies->GetComponent<LevelSquad>() : nullptr)
    squad->FoulHappened();
  else
    Log::Error("Game Controller has no squad (Enemies) to stop");
}

// Turns a finished level into a win, or into a loss when the block minimum applies and was missed.
void GameController::LevelCompleted() {
  // A level lost (until a second chance clears that) cannot be won behind the loss screens.
  if (isLevelCompleted || isGameOver) return;
  if (LevelScreens* screens = Screens()) screens->VibrateNope();
  const bool blocksCount = !SceneIs(world(), LevelKind::BallMachine) &&
                           !SceneIs(world(), LevelKind::Boss) &&
                           !SceneIs(world(), LevelKind::Tutorial);
  if (RemoteVariables::values().activateBallCounter && blocksCount &&
      BlockCount < kBlocksRequired) {
    // GameOver refuses once isLevelCompleted is set, so this check has to come before
    // FinishLevelWon: 2 blocks lose here, 3 go on to the win.
    GameOver("Insufficient Block");
    return;
  }
  FinishLevelWon(/*advanceCollectable=*/true);
}

// A win that skips the block minimum and leaves the collectable cycle where it is.
void GameController::BonusLevelCompleted() {
  if (isLevelCompleted || isGameOver) return;
  if (LevelScreens* screens = Screens()) screens->VibrateNope();
  FinishLevelWon(/*advanceCollectable=*/false);
}

// Callers must have ruled out a level already won or lost. Nothing here checks it, and a second
// call would play the win effects again.
void GameController::FinishLevelWon(bool advanceCollectable) {
  canDraw = false;
  SetLine();
  isLevelCompleted = true;
  if (advanceCollectable) IncreaseInGameItemIndex();
  if (LevelScreens* screens = Screens()) screens->LevelCompleted("Normal");
  Play(WinSound);
  for (auto& confetti : confettis)
    if (confetti) confetti->Play();
  if (PlayerController* defender = playerController()) defender->LevelCompleted();
}

// ---- The level's collectable ----

void GameController::SelectTarvixInGameItem() {
  if (!isBoss && !isTutorial) HandleInGameItemsCollectableArray();
}

void GameController::HandleInGameItemsCollectableArray() {
  if (!IsCollectableLevel(level, RemoteVariables::values().inGameItemLevelRepetition)) return;
  ProgressStore& progress = Progress(world());
  const int slot = NextCollectableSlot(progress.GetInt(keys::kCurrentIndexInCollectableArray));
  const keys::CollectableCategory* category = CategoryAt(slot);
  if (!category) return;
  // Offering the item already worn would give nothing: offer the next one.
  if (CurrentInGameItemInUse(slot))
    progress.SetInt(category->counterKey, progress.GetInt(category->counterKey) + 1);
  // Reads the counter again from the store, so a step made just above already decides which
  // pick-up appears.
  InstantiateInGameItem(slot);
}

bool GameController::CurrentInGameItemInUse(int currentIndex) {
  const keys::CollectableCategory* c = CategoryAt(currentIndex);
  if (!c) return true;
  const ProgressStore& progress = Progress(world());
  return OfferedItem(progress.GetInt(c->counterKey), c->cycleLength) ==
         SelectedItem(progress, *c->items);
}

void GameController::InstantiateInGameItem(int currentIndex) {
  const keys::CollectableCategory* c = CategoryAt(currentIndex);
  if (!c) return;
  const float y = world().random().Range(kPickupLowY, kPickupHighY);
  const float x = world().random().Range(kPickupNearX, kPickupFarX);
  const std::vector<Template>* pickups[] = {&inGameSneakers, &inGameHats, &inGameSleeves,
                                            &inGameBags};
  // c points into kCollectableCategories, so the subtraction gives its index there. pickups must
  // keep that table's order and cover its entries, or the wrong list is used.
  const std::vector<Template>& templates = *pickups[c - keys::kCollectableCategories.data()];
  const int index = PickupIndex(Progress(world()).GetInt(c->counterKey), c->cycleLength);
  if (index >= static_cast<int>(templates.size())) {
    Log::Error("Game Controller has no " + std::string(c->text) + " pick-up " +
               std::to_string(index));
    return;
  }
  Object& pickup = world().Instantiate(templates[static_cast<size_t>(index)]);
  pickup.transform().SetPosition(Vec3(x, y, 0));
}

void GameController::IncreaseInGameItemIndex() {
  if (isTutorial) return;
  LevelScreens* screens = Screens();
  // The cycle moves on only when the pick-up was taken, so an uncollected one leaves it unchanged.
  if (!screens || !screens->InGameCollectableCollected()) return;
  AdvanceCollectableCycle(Progress(world()), RemoteVariables::values().collectableOrderArray);
}

}  // namespace rg
