#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

class AudioSource;
class LevelHud;
class LevelScreens;
class LevelSliderController;
struct Image;
class Object;
class ParticleSystem;
class PlayerController;
class SwipeLine;
enum class LevelKind;

// The controller of one level, on the scene object "Game Controller" (tag
// "GameController"). At creation it picks the level and fills the squad; at
// start it activates the chosen defender and resets the level; every frame it
// turns the swipe into a launch. It also keeps the level's score and ends it
// (blocks, baskets, fouls, game over, completion) and places the level's
// collectable.
class GameController : public Component {
 public:
  static constexpr std::string_view kTag = "GameController";
  static constexpr std::string_view kObjectName = "Game Controller";

  static constexpr int totalLevelCount = 5;
  static constexpr int bossCount = 30;
  static constexpr int sneakerCount = 5;
  static constexpr int hatCount = 11;
  static constexpr int sleeveCount = 11;
  static constexpr int bagCount = 11;
  static constexpr int collectableTypeCount = 4;

  // Scene build numbers the level kinds are played in.
  static constexpr int kTutorialSceneIndex = 6;

  std::string_view TypeName() const override { return "GameController"; }
  void Describe(Inspector& inspector) override;

  std::vector<Ref<Object>> players;
  bool isGameStarted = false;
  bool isLevelCompleted = false;
  bool isGameOver = false;
  bool canDraw = false;
  bool faulGiven = false;
  int FaulCount = 0;
  int BlockCount = 0;
  // Dunks and shots that went in, whichever counter is on (the level-complete card's stars).
  int BasketCount = 0;
  int heartCount = 0;
  Ref<Object> player;
  Ref<Object> enemies;
  Ref<Object> environments;
  // The scene's level meter; none in a scene without the gameplay screen.
  Ref<LevelSliderController> levelSlider;
  std::vector<Template> enemyTypes;
  std::vector<Template> singleBosses;
  std::vector<Template> passerTypes;
  Ref<SwipeLine> line;
  std::shared_ptr<const rg::Image> texture;
  Ref<AudioSource> FaulSound, BasketSound, BlockSound, DunkSound, CollideSound, WinSound, LoseSound,
      CelebrateSound, DisappointSound;
  std::vector<Ref<ParticleSystem>> confettis;
  Template BlockText;
  int level = 0;
  int enemyCount = 0;
  bool secondChanceUsed = false;
  bool isRecording = false;
  bool isBoss = false;
  bool isTutorial = false;
  bool drawFinished = false;
  std::vector<Template> inGameSneakers, inGameHats, inGameSleeves, inGameBags;
  Vec3 mousePos{0};
  Template ballStand;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // Level set-up.
  void SetLevel();
  // `buildIndex` is the "Level Order" slot whose level kind is spawned.
  void HandleTarvixSetLevel(int buildIndex);
  void SelectPlayer(int selection);
  void SetLine();

  // Outcomes.
  void Block();
  void Basket();
  // The conceded baskets have used up every heart ("Hearth Ended").
  bool HeartsEnded() const;
  void Faul();
  void StartAgain();
  void GameOver(const std::string& failReason);
  void LevelCompleted();
  void BonusLevelCompleted();

  // The level's collectable.
  void HandleInGameItemsCollectableArray();
  bool CurrentInGameItemInUse(int currentIndex);
  void InstantiateInGameItem(int currentIndex);
  void IncreaseInGameItemIndex();
  void SelectTarvixInGameItem();

  // The active defender's component, or none.
  PlayerController* playerController() const;

  // The launch for a swipe from p0 (press) to p1 (release), in the controller's
  // frame: horizontally from the release toward the press, vertically from the
  // press toward the release; unit length, or zero for a zero swipe.
  static Vec3 LaunchDirection(Vec2 p0, Vec2 p1);
  // The "Level Order" slot of a level: 1..5 give 0..4, and the cycle repeats.
  static int LevelOrderSlot(int level);
  // The arena dressing shown on a level: levels 1-5 dressing 0, 6-10 dressing 1, ...
  static int DressingIndex(int level);
  // Steps of the progress meter: 12 on every fifth level, else the attacker count.
  static int ProgressSteps(int level, int enemyCount);

 private:
  void SpawnLevelKind(LevelKind kind);
  void SpawnAttackers(int count);
  void SpawnBossLevel();
  void SpawnPasser();
  Object* SpawnUnderSquad(const Template& recipe);
  void ShowDressing();
  void BindSounds();
  void ResetLevelState();
  void AdvanceLevelSlider();
  void HideRecordingPointer();
  Object* RecordingPointer() const;

  void CaptureSwipe();
  void PressLine();
  void HoldLine();
  void ReleaseLine();

  void ShowBlockText(Vec3 position);
  void FinishLevelWon(bool advanceCollectable);

  LevelScreens* Screens();
  LevelHud* Hud();
  static void Play(const Ref<AudioSource>& sound);

  bool screensMissingLogged_ = false;
  bool hudMissingLogged_ = false;
};

}  // namespace rg
